/*
 * Stateless direction maths: turns stick input by quarter turns to suit the camera, measures
 * signed angles and builds ground-plane vectors.
 */
#include "characters/calc.h"

#include <cmath>

namespace characters {

engine::Vec3 calc::fixInputForCameraAngle(engine::Vec3 input,
                                          camera::CameraDirectionType cameraDirection) {
    switch (cameraDirection) {
        case camera::CameraDirectionType::forward:
            return input;
        case camera::CameraDirectionType::backWard:
            return {-input.x, input.y, -input.z};
        case camera::CameraDirectionType::right:
            // Stick up, (0, 0, 1), becomes (1, 0, 0).
            return {input.z, input.y, -input.x};
        case camera::CameraDirectionType::left:
            return {-input.z, input.y, input.x};
    }
    return input;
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
