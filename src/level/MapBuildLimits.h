#pragma once
// What a level may ask the world to build. Every object costs memory and frame time, and
// the physics pairs every two whose volumes overlap: a short line of text repeated, one
// goal area ten thousand times in one cell, would build a world whose frames take seconds.
// The loader and the level checker both refuse such levels.

#include <cstddef>
#include <string>

#include "level/MapStruct.h"

namespace level {

/// The most entries a level may have of each kind of placed object: goal areas, cameras,
/// pickups, platforms, switches, laser gates and camera marks. Far beyond what any level
/// places, and few enough that even a hostile file's world stays small.
inline constexpr std::size_t maxLevelObjects = 1000;

/// False, with the first fault in `error`, when a kind of placed object has more than
/// maxLevelObjects entries ("cameras: 1001 entries, more than the 1000 a level may have"),
/// or when two entries of one kind take the same cell: blocks, ramps, goal areas, pickups,
/// the start points of platforms, switches, laser gates, gate panels and camera marks
/// ("endGoal[3]: cell (30, 1, 31) is taken by endGoal[0]", "switches[2].position: ..."). Number
/// entries shorter than three numbers and platforms without points are passed over
/// (checkEntryLengths and checkMechanisms report them).
bool checkBuildLimits(const MapStruct& level, std::string& error);

}  // namespace level
