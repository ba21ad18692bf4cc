// lowlight: the game's program. See --help.

#include <cstdint>
#include <string>

#include "app/CommandLine.h"
#include "app/LevelCheck.h"
#include "app/Loops.h"
#include "app/PrintError.h"
#include "app/Session.h"
#include "app/StopSignals.h"

// Exits with the parser's code, the level check's result, the run's code, 2 for a session that
// fails to open or close, or by the stop signal.
int main(int argc, char** argv) {
    int exitCode = 0;
    const auto options = app::parseCommandLine(argc, argv, exitCode);
    if (!options) {
        return exitCode;
    }
    // Level checking needs no session, so it returns before stop signals are caught.
    if (!options->checkLevels.empty()) {
        return app::checkLevelFiles(options->checkLevels);
    }
    app::catchStopSignals();
    std::string error;
    auto session = app::Session::open(*options, argv[0], error);
    if (!session) {
        app::printError(error);
        return 2;
    }
    const int code = options->headless ? app::runHeadless(*session) : app::runWindowed(*session);
    // Read while the session still exists, as the stop message needs it after the reset.
    const std::int64_t frame = session->world().time().frame();
    if (!session->close(error)) {
        app::printError(error);
        // A failed run keeps its own code; only 0 becomes 2.
        return code != 0 ? code : 2;
    }
    session.reset();
    if (const int signal = app::stopSignal(); signal != 0) {
        app::printError(std::string(app::stopSignalName(signal)) + ": stopped " +
                        (frame >= 0 ? "after frame " + std::to_string(frame)
                                    : std::string("before the first frame")) +
                        ", with the run's files whole");
        return app::endByStopSignal(signal);
    }
    return code;
}
