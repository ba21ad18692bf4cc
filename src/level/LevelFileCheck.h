#pragma once
// What `lowlight --check-level` asks of a level text, shared with the fuzz target that feeds
// it arbitrary bytes: read as the loader reads it, entries long enough, a world of a size
// the game can run, mechanisms in the grid and out of the walls, and nothing the game would
// quietly skip.

#include <string>
#include <string_view>

#include "level/MapStruct.h"

namespace level {

/// Reads `text` into `out` and runs every check of the level checker: parseMapStruct,
/// checkEntryLengths, checkBuildLimits (which the loader runs too), checkBuiltCounts,
/// checkMechanisms, then that each pickup is a kind its key takes (weaponsPickup 1 a knife or
/// 4 a smoke grenade, gunPickups 2 a sleep gun or 3 a rifle) and each guard's path id names a path
/// of the file. False, with the first fault in `error` ("weaponsPickup[0]: kind 2 is not a pickup
/// (1 a knife, 4 a smoke grenade)"), otherwise true. Never throws for any input.
bool checkLevelText(std::string_view text, MapStruct& out, std::string& error);

}  // namespace level
