#include "characters/calc.h"

#include <cmath>

namespace characters {

engine::Vec3 calc::fixInputForCameraAngle(engine::Vec3 input,
                                          camera::CameraDirectionType cameraDirection) {
    const camera::CameraHeading& heading = camera::cameraHeading(cameraDirection);
    const engine::Vec2 right = heading.screenRight;
    const engine::Vec2 up = heading.screenUp;
    // Each screen axis lies along one world axis, so each world axis takes one stick axis,
    // signed. Picking it rather than summing both products keeps the sign of a zero as
    // plain negation gives it (-0 + 0 would be +0), so a run moves bit for bit the same.
    const float x = right.x != 0.0f ? right.x * input.x : up.x * input.z;
    const float z = right.y != 0.0f ? right.y * input.x : up.y * input.z;
    return {x, input.y, z};
}

float calc::AngleSigned(engine::Vec3 a, engine::Vec3 b, engine::Vec3 n) {
    // The cross product carries the sign: from +x to +z about +y gives -90. `n` must have unit
    // length.
    return std::atan2(glm::dot(n, glm::cross(a, b)), glm::dot(a, b)) * 57.29578f;
}

engine::Vec3 utils::GetVectorFromAngle(float a) {
    const float radians = glm::radians(a);
    return {std::cos(radians), 0.0f, std::sin(radians)};
}

}  // namespace characters
