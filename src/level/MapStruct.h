#pragma once
// The level file: one JSON object whose keys are MapStruct's field names. Levels are read
// from "training{N}.txt" in the data folder and written by the authoring export.
//
// Reading is strict about shapes and lenient about content: any key may be left out (the
// field keeps its default), unknown keys are ignored, and numbers are kept as the file has
// them, extra ones included. Whether the entries are long enough and whether blocks lie
// inside the grid are separate checks that the loader runs after reading.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    /// [x, y, z, yaw, colour]: world position, facing, and a LaserSoldiersColor code that the
    /// loader reads by truncation toward zero (2.9 is Pink, 2).
    std::vector<std::vector<float>> guards;
    /// [x, y, z, yaw]: one security camera.
    std::vector<std::vector<float>> cameras;
    /// [x, y, z, kind]: kind is a WeaponType value; the loader supports 1 (Knife) and
    /// 4 (SmokeGrenad).
    std::vector<std::vector<std::int32_t>> weaponsPickup;
    /// In evaluation order.
    std::vector<Objective> objectives;
    /// The patrol paths guards refer to by id.
    std::vector<MapPath> mapGuardPaths;
    /// Index-parallel to guards: entry i is the path id of guard i; may be shorter.
    std::vector<std::string> guardsPathIds;
    /// Shown to the player, typed out, when the level starts.
    std::string tips = "Good Luck ...";

    friend bool operator==(const MapStruct&, const MapStruct&) = default;
};

/// Texts longer than this are refused unread; real levels are a few hundred kilobytes.
inline constexpr std::size_t maxLevelTextBytes = std::size_t{16} * 1024 * 1024;
/// Deepest nesting of arrays and objects accepted. The format itself needs 5 (root,
/// mapGuardPaths, a path, its paths, a point); the rest is room for ignored keys.
inline constexpr int maxLevelNesting = 16;

/// Reads a level text into `out`. On failure returns false, leaves `out` as it was and puts
/// a one-line reason in `error` naming the key and entry, e.g. "guards[1][4]: expected a
/// number, got string". Never throws for any input; the loader calls it on the text of a
/// file request and logs the error.
///
/// How values are taken:
/// - A key that is missing or null keeps the field's default; a null entry inside a list
///   of number lists is an empty entry (checkEntryLengths then reports it). Null anywhere
///   else (an objective, a waypoint, a coordinate, a path id) is an error.
/// - Integer lists accept any JSON number; a fractional one is truncated toward zero
///   (2.9 gives 2, -2.9 gives -2). A number outside the 32-bit range is an error.
/// - Float lists keep the number as the nearest float; one beyond the float range is an
///   error.
/// - Entries keep every number the file gives, extra ones at the end included.
/// - Empty text, text over maxLevelTextBytes, nesting deeper than maxLevelNesting, invalid
///   JSON, a root that is not an object, and a value of the wrong shape are errors.
bool parseMapStruct(std::string_view text, MapStruct& out, std::string& error);

/// The record as compact JSON: no spaces or line breaks outside strings, keys in field
/// order, integer lists as JSON integers, float lists as JSON numbers in the shortest form
/// that reads back as the same float. parseMapStruct of the result gives an equal record.
/// Strings that are not valid UTF-8 are written with U+FFFD in place of the bad bytes; a
/// NaN or infinite float is written as null, which reading refuses.
std::string writeMapStruct(const MapStruct& level);

/// Entry lengths the loader needs: 3 numbers for staticBLocks, players and endGoal; 4 for
/// staticRamps, cameras and weaponsPickup; 5 for guards. Every entry is checked, including
/// ones the loader would skip (players past the fourth, guards past the hundredth). False,
/// with e.g. "staticRamps[2] has 3 numbers, needs 4" in `error`, at the first short entry.
bool checkEntryLengths(const MapStruct& level, std::string& error);

/// The cells of staticBLocks and staticRamps lie inside the grid (isInsideGrid). False, with
/// the key, index and cell in `error`, at the first one outside. Run it after
/// checkEntryLengths: entries shorter than three numbers are not looked at here.
bool checkCellsInsideGrid(const MapStruct& level, std::string& error);

}  // namespace level
