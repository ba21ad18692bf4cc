#include "mechanisms/PlatformRoute.h"

#include <cmath>
#include <cstddef>

namespace mechanisms {

namespace {

// Differences below this count as none: the platform is on that axis already.
constexpr float kNoDifference = 0.00001f;

}  // namespace

int platformStepAxis(const std::array<float, 3>& difference) {
    const float right = std::abs(difference[0]);
    const float up = std::abs(difference[1]);
    const float forward = std::abs(difference[2]);
    int axis = 2;
    if (up > forward && up > right) {
        axis = 1;
    } else if (right > up && right > forward) {
        axis = 0;
    }
    // Equal x and y differences over none on z would pick z and stall the platform: it
    // takes the axis with the most left to travel instead.
    if (std::abs(difference[static_cast<std::size_t>(axis)]) < kNoDifference) {
        axis = right >= up ? 0 : 1;
        if (forward > std::abs(difference[static_cast<std::size_t>(axis)])) {
            axis = 2;
        }
    }
    return std::abs(difference[static_cast<std::size_t>(axis)]) < kNoDifference ? -1 : axis;
}

}  // namespace mechanisms
