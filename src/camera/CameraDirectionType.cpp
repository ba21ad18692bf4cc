#include "camera/CameraDirectionType.h"

#include <array>
#include <cstddef>

namespace camera {
namespace {

using D = CameraDirectionType;

// In the order of the values. Each camera looks along its screen-up, and screen-right is a
// quarter turn clockwise from it; positive yaw turns clockwise seen from above.
const std::array<CameraHeading, 4> kHeadings{{
    {.yaw = 0.0f,
     .behind = {0.0f, -1.0f},
     .next = D::left,
     .previous = D::right,
     .screenRight = {1.0f, 0.0f},
     .screenUp = {0.0f, 1.0f}},
    {.yaw = 180.0f,
     .behind = {0.0f, 1.0f},
     .next = D::right,
     .previous = D::left,
     .screenRight = {-1.0f, 0.0f},
     .screenUp = {0.0f, -1.0f}},
    {.yaw = 90.0f,
     .behind = {-1.0f, 0.0f},
     .next = D::forward,
     .previous = D::backWard,
     .screenRight = {0.0f, -1.0f},
     .screenUp = {1.0f, 0.0f}},
    {.yaw = -90.0f,
     .behind = {1.0f, 0.0f},
     .next = D::backWard,
     .previous = D::forward,
     .screenRight = {0.0f, 1.0f},
     .screenUp = {-1.0f, 0.0f}},
}};

}  // namespace

const CameraHeading& cameraHeading(CameraDirectionType direction) {
    const auto index = static_cast<std::size_t>(static_cast<unsigned>(direction));
    return index < kHeadings.size() ? kHeadings[index] : kHeadings.front();
}

}  // namespace camera
