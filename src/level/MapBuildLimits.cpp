/*
 * Refuses a level that lists too many objects of one kind or puts two of one kind in the same
 * cell. checkBuildLimits runs the count checks and then the cell checks as one && chain, so the
 * first failure ends it and its text is what stays in error. A cell check files its entries in a
 * CellOwners map under a packed cell key; a key already present is a clash, and the index stored
 * with it names the earlier entry. Each kind has its own map, so objects of different kinds may
 * share a cell.
 */
#include "level/MapBuildLimits.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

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
        // try_emplace leaves an existing entry as it is, so on a clash owner still holds the index
        // of the first entry, which the error text needs.
        const auto [owner, isNew] = owners_.try_emplace(packed(cell), index);
        if (isNew) {
            return true;
        }
        error = entryName(index) + ": cell (" + std::to_string(cell.x) + ", " +
                std::to_string(cell.y) + ", " + std::to_string(cell.z) + ") is taken by " +
                entryName(owner->second);
        return false;
    }

private:
    // Every cell a level may name lies within a few cells of the grid (positions reach a
    // margin beyond it), so 16 bits an axis, offset by half their range, hold any of them.
    static std::uint64_t packed(const MapCell& c) {
        // The offset makes small negative indices fit an unsigned 16-bit field: -1 becomes 0x7FFF,
        // 0 becomes 0x8000 and 499 becomes 0x81F3. Keys are distinct for indices from -32768 to
        // 32767.
        const auto axis = [](std::int32_t v) {
            return static_cast<std::uint64_t>(static_cast<std::uint16_t>(v + 0x8000));
        };
        // Cell (30, 1, 31) gives 0x801E8001801F, with x in the top field and z in the lowest.
        return axis(c.x) << 32 | axis(c.y) << 16 | axis(c.z);
    }
    std::string entryName(std::size_t index) const {
        return std::string(key_) + "[" + std::to_string(index) + "]" + std::string(suffix_);
    }

    // Views, not copies: the text handed to the constructor must outlive the object, as the string
    // literals used here do.
    std::string_view key_;
    std::string_view suffix_;
    std::unordered_map<std::uint64_t, std::size_t> owners_;
};

template <class T>
bool uniqueCells(std::string_view key, const std::vector<std::vector<T>>& entries,
                 std::string& error) {
    // Only the first three numbers form the key, so two pickups of different kinds in one cell
    // still clash. Short entries are skipped but keep their index, so error texts match positions
    // in the level's list.
    CellOwners owners(key, entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        if (e.size() >= 3 && !owners.take({e[0], e[1], e[2]}, i, error)) {
            return false;
        }
    }
    return true;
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

bool withinCount(std::string_view key, std::size_t count, std::string& error) {
    if (count <= maxLevelObjects) {
        return true;
    }
    error = std::string(key) + ": " + std::to_string(count) + " entries, more than the " +
            std::to_string(maxLevelObjects) + " a level may have";
    return false;
}

}  // namespace

// Counts come first, so an overlong list of a limited kind is refused before a map is reserved for
// it. Blocks and ramps have no count limit here; they are held to one entry per cell instead.
bool checkBuildLimits(const MapStruct& level, std::string& error) {
    return withinCount("endGoal", level.endGoal.size(), error) &&
           withinCount("cameras", level.cameras.size(), error) &&
           withinCount("weaponsPickup", level.weaponsPickup.size(), error) &&
           withinCount("platforms", level.platforms.size(), error) &&
           withinCount("switches", level.switches.size(), error) &&
           withinCount("laserGates", level.laserGates.size(), error) &&
           withinCount("laserCameraMarks", level.laserCameraMarks.size(), error) &&
           uniqueCells("staticBLocks", level.staticBLocks, error) &&
           uniqueCells("staticRamps", level.staticRamps, error) &&
           uniqueCells("endGoal", level.endGoal, error) &&
           uniqueCells("weaponsPickup", level.weaponsPickup, error) &&
           uniqueMechanismCells(level, error);
}

}  // namespace level
