#include "level/LevelFileCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "level/MapBuildLimits.h"

namespace level {
namespace {

// Each pickup key takes two kinds: `a` and `b`, named in `kinds` for the author.
bool checkPickupKinds(const char* key, const std::vector<std::vector<std::int32_t>>& entries,
                      std::pair<int, int> taken, const char* kinds, std::string& error) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int kind = entries[i][3];
        if (kind != taken.first && kind != taken.second) {
            error = std::string(key) + "[" + std::to_string(i) + "]: kind " + std::to_string(kind) +
                    " is not " + kinds;
            return false;
        }
    }
    return true;
}

// What the game would quietly skip, which an author wants to hear of: pickups of a kind
// the game does not have, guards naming a path the file does not hold.
bool checkContents(const MapStruct& level, std::string& error) {
    if (!checkPickupKinds("weaponsPickup", level.weaponsPickup, {1, 4},
                          "a pickup (1 a knife, 4 a smoke grenade)", error) ||
        !checkPickupKinds("gunPickups", level.gunPickups, {2, 3},
                          "a gun (2 a sleep gun, 3 a rifle)", error)) {
        return false;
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
