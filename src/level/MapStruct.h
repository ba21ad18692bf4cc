#pragma once
// The level file: one JSON object whose keys are MapStruct's field names. Levels are read
// from "training{N}.txt" in the data folder and written by the authoring export.
//
// Reading is strict about shapes and numbers and lenient about content: any key may be left
// out (the field keeps its default), unknown keys are ignored, and every number must lie in
// the range of what it stands for (a cell, a position, a yaw, a colour), but entries keep
// extra numbers at the end. Whether the entries are long enough is a separate check that
// the loader runs after reading.
//
// The mechanism keys (platforms, switches, laserGates, laserCameraMarks) are records rather
// than bare number lists, and stricter: a cell is exactly three numbers, and a record's
// position or points must be given.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "level/MapMechanisms.h"
#include "level/MapPath.h"
#include "level/Objective.h"

namespace level {

/// Every list of a level. Integer lists hold grid cells; float lists hold exact world
/// positions. Yaws are degrees about the vertical axis.
struct MapStruct {
    /// [x, y, z]: one static block per grid cell.
    std::vector<std::vector<std::int32_t>> staticBLocks;
    /// [x, y, z, yaw]: one ramp per grid cell, yaw in whole degrees.
    std::vector<std::vector<std::int32_t>> staticRamps;
    /// [x, y, z]: start cells of the squad in order Black, White, Blue, Yellow.
    std::vector<std::vector<std::int32_t>> players;
    /// [x, y, z]: one goal area per cell.
    std::vector<std::vector<std::int32_t>> endGoal;
    /// [x, y, z, yaw, colour]: world position, facing, and a LaserSoldiersColor code that is
    /// read by truncation toward zero (2.9 is Pink, 2).
    std::vector<std::vector<float>> guards;
    /// [x, y, z, yaw]: one security camera.
    std::vector<std::vector<float>> cameras;
    /// [x, y, z, kind]: kind is a WeaponType value; the loader supports 1 (Knife) and
    /// 4 (SmokeGrenad).
    std::vector<std::vector<std::int32_t>> weaponsPickup;
    /// [x, y, z, kind]: the guns, which weaponsPickup does not take: kind 2 (SleepGun) or
    /// 3 (Rifle). Optional; written only when it holds entries.
    std::vector<std::vector<std::int32_t>> gunPickups;
    /// In evaluation order.
    std::vector<Objective> objectives;
    /// The patrol paths guards refer to by id.
    std::vector<MapPath> mapGuardPaths;
    /// Index-parallel to guards: entry i is the path id of guard i; may be shorter.
    std::vector<std::string> guardsPathIds;
    /// Shown to the player, typed out, when the level starts.
    std::string tips = "Good Luck ...";
    /// Moving platforms, each driven by the switches of its code.
    std::vector<MapPlatform> platforms;
    /// Floor switches.
    std::vector<MapSwitch> switches;
    /// Laser gates, each with its wall panel if it has one.
    std::vector<MapLaserGate> laserGates;
    /// Cells whose trigger volume raises the alert when a member walks in.
    std::vector<MapCell> laserCameraMarks;

    friend bool operator==(const MapStruct&, const MapStruct&) = default;
};

/// Texts longer than this are refused unread; real levels are a few hundred kilobytes.
inline constexpr std::size_t maxLevelTextBytes = std::size_t{16} * 1024 * 1024;
/// Deepest nesting of arrays and objects accepted. The format itself needs 5 (root,
/// mapGuardPaths, a path, its paths, a point; or root, platforms, a platform, its points, a
/// point); the rest is room for ignored keys.
inline constexpr int maxLevelNesting = 16;
/// The fastest a platform may travel, units per second: twenty times the shipped lifts'
/// speed, and slow enough that in one physics step (0.02 s) a platform moves less than a
/// character's radius (0.4 of 0.5 units), so none can pass through anyone between steps.
inline constexpr double maxPlatformSpeed = 20.0;

/// Reads a level text into `out`. On failure returns false, leaves `out` as it was and puts
/// a one-line reason in `error` naming the key and entry, e.g. "guards[1][4]: expected a
/// number, got string". Never throws for any input; the loader and the level checker call
/// it and report the error.
///
/// How values are taken:
/// - A key that is missing or null keeps the field's default; a null entry inside a list
///   of number lists is an empty entry (checkEntryLengths then reports it). Null anywhere
///   else (an objective, a waypoint, a coordinate, a path id) is an error.
/// - Every number is held, as the double the text gives, to the range of what it stands
///   for before it is converted (an error such as "guards[0][1]: y 3.4e+38 is outside the
///   grid (-1.5 to 30.5)"):
///   - the cells of staticBLocks and staticRamps lie inside the grid (isInsideGrid);
///   - the positions of players, endGoal, weaponsPickup, gunPickups, guards, cameras and patrol
///   points
///     lie inside the grid or at most GridBounds::positionMargin beyond its outer faces,
///     from GridBounds::lowestPosition to GridBounds::highestPosition on each axis;
///   - yaws lie within one turn either way, -360 to 360 degrees;
///   - a guard's colour code, truncated, is a LaserSoldiersColor (0 to 5);
///   - the cells of platforms, switches, laser gates, panels and camera marks lie inside the
///     grid; a gate's color is a LaserSoldiersColor (0 to 5); a platform's stat is a
///     PlatformStat (0 to 3), its speed above 0 and at most maxPlatformSpeed, its stopTime
///     0 or more;
///   - every other number (a pickup kind, an objective's type and count, extra numbers at
///     the end of an entry) fits its list's type: a 32-bit integer or a float.
/// - Integer lists accept any JSON number; a fractional one is truncated toward zero
///   (2.9 gives 2, -2.9 gives -2, -0.5 gives 0) before its range is checked.
/// - Float lists keep the number as the nearest float.
/// - Entries keep every number the file gives, extra ones at the end included.
/// - Inside a mechanism record, unknown keys are ignored and a missing or null field keeps
///   its default (code 1, speed 1, stopTime 0, stat 0, yaw 0, color 3, startOn true, no
///   panel), except `points` of a platform and `position` of a switch or a gate, which are
///   errors when missing ("platforms[0].points: missing"). A cell that is not exactly three
///   numbers is an error ("switches[0].position: expected [x, y, z], got 2 numbers").
/// - Empty text, text over maxLevelTextBytes, nesting deeper than maxLevelNesting, invalid
///   JSON (numbers beyond a double, such as 1e400, included), a root that is not an object,
///   and a value of the wrong shape are errors.
bool parseMapStruct(std::string_view text, MapStruct& out, std::string& error);

/// The record as compact JSON: no spaces or line breaks outside strings, keys in field
/// order, integer lists as JSON integers, float lists as JSON numbers in the shortest form
/// that reads back as the same float. gunPickups, and the mechanism keys after `tips`, are
/// written only when they hold entries, so a level without them is written as it always was;
/// a gate's panel is written only when it has one. parseMapStruct of the result gives an equal
/// record when every number lies in its range. Strings that are not valid UTF-8 are written with
/// U+FFFD in place of the bad bytes; a NaN or infinite float is written as null, which reading
/// refuses.
std::string writeMapStruct(const MapStruct& level);

/// Entry lengths the loader needs: 3 numbers for staticBLocks, players and endGoal; 4 for
/// staticRamps, cameras, weaponsPickup and gunPickups; 5 for guards. Every entry is checked,
/// including ones the loader would skip (players past the fourth, guards past the hundredth).
/// False, with e.g. "staticRamps[2] has 3 numbers, needs 4" in `error`, at the first short entry.
bool checkEntryLengths(const MapStruct& level, std::string& error);

/// What would make a mechanism useless or buried, which reading alone lets through or which a
/// record made by code may hold: a cell of a platform, switch, gate, panel or camera mark
/// outside the grid or inside a static block, a platform without points, a platform whose
/// way between two neighbouring points (as its axis rule takes it, either way) runs through
/// a static block ("platforms[0].points[1]: the way from cell (3, 1, 3) to cell (3, 1, 6)
/// runs through the static block at cell (3, 1, 5)"), a gate's color that is not a
/// LaserSoldiersColor. False, with e.g. "switches[1].position: cell (3, 0, 4)
/// is inside a static block" in `error`, at the first fault. Static block entries shorter
/// than three numbers are passed over (checkEntryLengths reports them).
bool checkMechanisms(const MapStruct& level, std::string& error);

}  // namespace level
