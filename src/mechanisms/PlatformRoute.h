#pragma once
// The way a platform travels towards a point: along one axis at a time, the one with the
// most left to go. The platform steps by it; the level checker follows it through the grid.

#include <array>

namespace mechanisms {

/// The axis (0 x, 1 y, 2 z) a platform steps along next, given what is left to travel on
/// each (its position minus the target point). y wins only when its difference is larger
/// than both others, x when larger than both others, z otherwise; but where that axis has
/// nothing left (equal x and y differences over none on z) it is the one of x and y with
/// more left, or z when z has more. -1 when nothing is left on the chosen axis.
int platformStepAxis(const std::array<float, 3>& difference);

}  // namespace mechanisms
