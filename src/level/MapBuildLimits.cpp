#include "level/MapBuildLimits.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "level/MapMakerWFC.h"

namespace level {
namespace {

// The entries of one kind by cell, each with the index of the first entry that took it.
class CellOwners {
public:
    /// `suffix` follows the index in error texts: ".panel" gives "laserGates[2].panel".
    CellOwners(std::string_view key, std::size_t entries, std::string_view suffix = {})
        : key_(key), suffix_(suffix) {
        owners_.reserve(entries);
    }

    // False, with the fault in `error`, when an earlier entry took the cell of entry `index`.
    bool take(const MapCell& cell, std::size_t index, std::string& error) {
        const Owner entry{key_, suffix_, index};
        const auto [owner, isNew] = owners_.try_emplace(packed(cell), entry);
        if (isNew) {
            return true;
        }
        error = entry.name() + ": cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                ", " + std::to_string(cell.z) + ") is taken by " + owner->second.name();
        return false;
    }

    /// The entries taken from now on belong to `key`: kinds that may not share a cell with
    /// each other (a knife and a rifle would lie in one another) share one CellOwners.
    void nameEntries(std::string_view key) { key_ = key; }

private:
    // Every cell a level may name lies within a few cells of the grid (positions reach a
    // margin beyond it), so 16 bits an axis, offset by half their range, hold any of them.
    static std::uint64_t packed(const MapCell& c) {
        const auto axis = [](std::int32_t v) {
            return static_cast<std::uint64_t>(static_cast<std::uint16_t>(v + 0x8000));
        };
        return axis(c.x) << 32 | axis(c.y) << 16 | axis(c.z);
    }
    struct Owner {
        std::string_view key;
        std::string_view suffix;
        std::size_t index;
        std::string name() const {
            return std::string(key) + "[" + std::to_string(index) + "]" + std::string(suffix);
        }
    };

    std::string_view key_;
    std::string_view suffix_;
    std::unordered_map<std::uint64_t, Owner> owners_;
};

template <class T>
bool takeCells(CellOwners& owners, const std::vector<std::vector<T>>& entries, std::string& error) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        if (e.size() >= 3 && !owners.take({e[0], e[1], e[2]}, i, error)) {
            return false;
        }
    }
    return true;
}

template <class T>
bool uniqueCells(std::string_view key, const std::vector<std::vector<T>>& entries,
                 std::string& error) {
    CellOwners owners(key, entries.size());
    return takeCells(owners, entries, error);
}

// Both pickup keys lie in the same cells of the world: one pickup a cell, whichever key.
bool uniquePickupCells(const MapStruct& level, std::string& error) {
    CellOwners owners("weaponsPickup", level.weaponsPickup.size() + level.gunPickups.size());
    if (!takeCells(owners, level.weaponsPickup, error)) {
        return false;
    }
    owners.nameEntries("gunPickups");
    return takeCells(owners, level.gunPickups, error);
}

bool uniqueMechanismCells(const MapStruct& level, std::string& error) {
    // Only the start point is claimed; later points of platforms may coincide.
    CellOwners platforms("platforms", level.platforms.size(), ".points[0]");
    for (std::size_t i = 0; i < level.platforms.size(); ++i) {
        const auto& points = level.platforms[i].points;
        if (!points.empty() && !platforms.take(points.front(), i, error)) {
            return false;
        }
    }
    CellOwners switches("switches", level.switches.size(), ".position");
    for (std::size_t i = 0; i < level.switches.size(); ++i) {
        if (!switches.take(level.switches[i].position, i, error)) {
            return false;
        }
    }
    // Gates and panels are kept apart, so a panel may name a cell that a gate stands in. Both
    // report under "laserGates", and the suffix tells which of the two clashed.
    CellOwners gates("laserGates", level.laserGates.size(), ".position");
    CellOwners panels("laserGates", level.laserGates.size(), ".panel");
    for (std::size_t i = 0; i < level.laserGates.size(); ++i) {
        const MapLaserGate& gate = level.laserGates[i];
        if (!gates.take(gate.position, i, error) ||
            (gate.panel && !panels.take(*gate.panel, i, error))) {
            return false;
        }
    }
    CellOwners marks("laserCameraMarks", level.laserCameraMarks.size());
    for (std::size_t i = 0; i < level.laserCameraMarks.size(); ++i) {
        if (!marks.take(level.laserCameraMarks[i], i, error)) {
            return false;
        }
    }
    return true;
}

// `what` names the unit counted ("entries", "points") and `whose` what holds them ("a level").
bool within(const std::string& key, std::size_t count, std::size_t limit, std::string& error,
            std::string_view what = "entries", std::string_view whose = "a level") {
    if (count <= limit) {
        return true;
    }
    error = key + ": " + std::to_string(count) + " " + std::string(what) + ", more than the " +
            std::to_string(limit) + " " + std::string(whose) + " may have";
    return false;
}

bool withinCounts(const MapStruct& level, std::string& error) {
    return within("staticBLocks", level.staticBLocks.size(), maxStaticBlocks, error) &&
           within("staticRamps", level.staticRamps.size(), maxStaticRamps, error) &&
           within("endGoal", level.endGoal.size(), maxLevelObjects, error) &&
           within("cameras", level.cameras.size(), maxCameras, error) &&
           within("weaponsPickup", level.weaponsPickup.size(), maxLevelObjects, error) &&
           within("gunPickups", level.gunPickups.size(), maxLevelObjects, error) &&
           within("objectives", level.objectives.size(), maxObjectives, error) &&
           within("mapGuardPaths", level.mapGuardPaths.size(), maxPatrolPaths, error) &&
           within("platforms", level.platforms.size(), maxPlatforms, error) &&
           within("switches", level.switches.size(), maxLevelObjects, error) &&
           within("laserGates", level.laserGates.size(), maxLaserGates, error) &&
           within("laserCameraMarks", level.laserCameraMarks.size(), maxLevelObjects, error);
}

// A tip is typed out letter by letter into its box: what counts is characters, not bytes.
std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
    }
    return count;
}

bool withinLengths(const MapStruct& level, std::string& error) {
    for (std::size_t i = 0; i < level.mapGuardPaths.size(); ++i) {
        if (!within("mapGuardPaths[" + std::to_string(i) + "].paths",
                    level.mapGuardPaths[i].paths.size(), maxPathPoints, error, "points",
                    "a path")) {
            return false;
        }
    }
    for (std::size_t i = 0; i < level.platforms.size(); ++i) {
        if (!within("platforms[" + std::to_string(i) + "].points", level.platforms[i].points.size(),
                    maxPathPoints, error, "points", "a platform")) {
            return false;
        }
    }
    return within("tips", characters(level.tips), maxTipCharacters, error, "characters");
}

}  // namespace

bool checkBuildLimits(const MapStruct& level, std::string& error) {
    return withinCounts(level, error) && withinLengths(level, error) &&
           uniqueCells("staticBLocks", level.staticBLocks, error) &&
           uniqueCells("staticRamps", level.staticRamps, error) &&
           uniqueCells("endGoal", level.endGoal, error) && uniquePickupCells(level, error) &&
           uniqueMechanismCells(level, error);
}

bool checkBuiltCounts(const MapStruct& level, std::string& error) {
    return within("players", level.players.size(), MapMakerWFC::maxSquad, error) &&
           within("guards", level.guards.size(), MapMakerWFC::maxGuards, error) &&
           within("guardsPathIds", level.guardsPathIds.size(), MapMakerWFC::maxGuards, error);
}

}  // namespace level
