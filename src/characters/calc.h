#pragma once
// Direction helpers of the squad's controls.

#include "camera/CameraDirectionType.h"
#include "engine/Math.h"

namespace characters {

class calc {
public:
    /// The stick input (x from "Horizontal", z from "Vertical") turned so that up moves
    /// away from a camera with heading `cameraDirection`.
    static engine::Vec3 fixInputForCameraAngle(engine::Vec3 input,
                                               camera::CameraDirectionType cameraDirection);
    /// The signed angle in degrees from `a` to `b` about the axis `n`.
    static float AngleSigned(engine::Vec3 a, engine::Vec3 b, engine::Vec3 n);
};

class utils {
public:
    /// (cos a, 0, sin a) for `a` in degrees.
    static engine::Vec3 GetVectorFromAngle(float a);
};

}  // namespace characters
