#pragma once
// Who stands in a construction cell: a block built there would close over him (a member
// inside a block can neither be routed nor walk out), so construction asks first.

#include <optional>
#include <string>

#include "level/MapGrid.h"

namespace game {

class InGameManager;

/// The first squad member whose body reaches into construction cell `cell`, named for the
/// log ("member 3" for a planning member by its index in the squad list, a playing member
/// by his object's name); none when the cell is clear. A body is its character controller's
/// capsule (an upright cylinder of its radius and height is enough here), or the bare feet
/// point of a member without one; touching a side of the cell from outside is not
/// standing in it.
std::optional<std::string> memberStandingIn(const InGameManager& hub, level::CellIndex cell);

}  // namespace game
