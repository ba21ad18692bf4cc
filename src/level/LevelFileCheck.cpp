#include "level/LevelFileCheck.h"

#include <cstddef>
#include <utility>

#include "level/MapBuildLimits.h"

namespace level {
namespace {

// What the game would quietly skip, which an author wants to hear of: pickups of a kind
// the game does not have, guards naming a path the file does not hold.
bool checkContents(const MapStruct& level, std::string& error) {
    for (std::size_t i = 0; i < level.weaponsPickup.size(); ++i) {
        const int kind = level.weaponsPickup[i][3];
        if (kind != 1 && kind != 4) {
            error = "weaponsPickup[" + std::to_string(i) + "]: kind " + std::to_string(kind) +
                    " is not a pickup (1 a knife, 4 a smoke grenade)";
            return false;
        }
    }
    for (std::size_t i = 0; i < level.guardsPathIds.size() && i < level.guards.size(); ++i) {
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

bool checkLevelText(std::string_view text, MapStruct& out, std::string& error) {
    MapStruct level;
    if (!parseMapStruct(text, level, error) || !checkEntryLengths(level, error) ||
        !checkBuildLimits(level, error) || !checkBuiltCounts(level, error) ||
        !checkMechanisms(level, error) || !checkContents(level, error)) {
        return false;
    }
    out = std::move(level);
    return true;
}

}  // namespace level
