// lowlight: the game's program. See --help.

#include <cstdio>

#include "app/CommandLine.h"
#include "app/LevelCheck.h"
#include "app/Loops.h"
#include "app/Session.h"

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
        std::fprintf(stderr, "lowlight: %s\n", error.c_str());
        return 2;
    }
    return options->headless ? app::runHeadless(*session) : app::runWindowed(*session);
}
