// lowlight: the game's program. See --help.

#include "app/CommandLine.h"
#include "app/LevelCheck.h"
#include "app/Loops.h"
#include "app/PrintError.h"
#include "app/Session.h"

// A failed command line returns the code the parser left in exitCode. Level checking returns
// before any session is opened.
int main(int argc, char** argv) {
    int exitCode = 0;
    const auto options = app::parseCommandLine(argc, argv, exitCode);
    if (!options) {
        return exitCode;
    }
    if (!options->checkLevels.empty()) {
        return app::checkLevelFiles(options->checkLevels);
    }
    std::string error;
    auto session = app::Session::open(*options, argv[0], error);
    if (!session) {
        app::printError(error);
        return 2;
    }
    const int code = options->headless ? app::runHeadless(*session) : app::runWindowed(*session);
    if (!session->close(error)) {
        app::printError(error);
        // The run's own failure code wins over the close failure: 1 stays 1, while 0 becomes 2.
        return code != 0 ? code : 2;
    }
    return code;
}
