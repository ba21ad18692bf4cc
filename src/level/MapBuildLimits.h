#pragma once
// What a level may ask the world to build. Every object costs memory and frame time, and
// the physics pairs every two whose volumes overlap: a short line of text repeated, one
// goal area ten thousand times in one cell, would build a world whose frames take seconds.
// The loader and the level checker both refuse such levels.

#include <cstddef>
#include <string>

#include "level/MapStruct.h"

namespace level {

/// The most entries a level may have of each kind, measured on this game's engine with
/// levels that hold all of them at once (bench/level-limits): such a level builds in under
/// two seconds, its frames of play stay well within 16 ms, and it stays within the memory
/// the README states for a level at the limits. Blocks cost most to build and keep (about
/// 6 KB each with their face pieces and collider), ramps more still each; cameras and gates
/// cast rays every frame, platforms move bodies every frame; the other kinds are still
/// trigger volumes and lists. Far beyond what any level places.
inline constexpr std::size_t maxStaticBlocks = 50000;
inline constexpr std::size_t maxStaticRamps = 2000;
inline constexpr std::size_t maxCameras = 100;
inline constexpr std::size_t maxLaserGates = 100;
inline constexpr std::size_t maxPlatforms = 100;
/// Goal areas, pickups, switches and camera marks: each a still trigger volume.
inline constexpr std::size_t maxLevelObjects = 1000;
/// Patrol paths a level may define (the guards pick theirs by id), and the waypoints of
/// one patrol path or of one platform's path.
inline constexpr std::size_t maxPatrolPaths = 1000;
inline constexpr std::size_t maxPathPoints = 100;
/// The objectives panel has a row for each of the five kinds, and grows a line for every
/// objective: more would run off the screen.
inline constexpr std::size_t maxObjectives = 5;
/// Characters of the tip: under "Tip:" its box holds five lines of fifty to sixty-five, in
/// either layout; a longer tip runs out of the box over the level.
inline constexpr std::size_t maxTipCharacters = 250;

/// False, with the first fault in `error`, when a kind has more entries than its limit above
/// ("cameras: 101 entries, more than the 100 a level may have"), a patrol path or a
/// platform more points ("mapGuardPaths[2].paths: 101 points, more than the 100 a path may
/// have"), the tip more characters ("tips: 251 characters, more than the 250 a level may
/// have"), or when two entries of one kind take the same cell: blocks, ramps, goal areas, pickups,
/// the start points of platforms, switches, laser gates, gate panels and camera marks
/// ("endGoal[3]: cell (30, 1, 31) is taken by endGoal[0]", "switches[2].position: ..."). Number
/// entries shorter than three numbers and platforms without points are passed over
/// (checkEntryLengths and checkMechanisms report them).
bool checkBuildLimits(const MapStruct& level, std::string& error);

/// The entries the loader passes over, which the level checker refuses in the same words:
/// more than MapMakerWFC::maxSquad players, more than MapMakerWFC::maxGuards guards or
/// guard path ids ("guards: 101 entries, more than the 100 a level may have"). The loader
/// builds the first ones and ignores the rest, so a level that has them still plays.
bool checkBuiltCounts(const MapStruct& level, std::string& error);

}  // namespace level
