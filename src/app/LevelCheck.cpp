#include "app/LevelCheck.h"

#include <cstdio>

#include "engine/Files.h"
#include "level/MapStruct.h"

namespace app {
namespace {

// What the game would quietly skip, which an author wants to hear of: pickups of a kind
// the game does not have, guards naming a path the file does not hold.
bool checkContents(const level::MapStruct& level, std::string& error) {
    for (size_t i = 0; i < level.weaponsPickup.size(); ++i) {
        const int kind = level.weaponsPickup[i][3];
        if (kind != 1 && kind != 4) {
            error = "weaponsPickup[" + std::to_string(i) + "]: kind " + std::to_string(kind) +
                    " is not a pickup (1 a knife, 4 a smoke grenade)";
            return false;
        }
    }
    for (size_t i = 0; i < level.guardsPathIds.size() && i < level.guards.size(); ++i) {
        const std::string& id = level.guardsPathIds[i];
        bool found = false;
        for (const auto& path : level.mapGuardPaths) {
            found = found || path.pathId == id;
        }
        if (!found) {
            error = "guardsPathIds[" + std::to_string(i) + "]: no patrol path \"" + id +
                    "\" in mapGuardPaths";
            return false;
        }
    }
    return true;
}

}  // namespace

int checkLevelFiles(const std::vector<std::string>& files) {
    int failed = 0;
    for (const std::string& file : files) {
        std::string error;
        level::MapStruct level;
        const auto text = engine::Files::readText(file);
        const bool ok = text && level::parseMapStruct(*text, level, error) &&
                        level::checkEntryLengths(level, error) &&
                        level::checkMechanisms(level, error) && checkContents(level, error);
        if (!text) {
            error = "cannot be read";
        }
        std::printf("%s: %s\n", file.c_str(), ok ? "ok" : error.c_str());
        failed += ok ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace app
