#pragma once
// The four headings of the follow camera: the side of the followed point it looks from.
//
// What a heading means is one row of cameraHeading(): the camera's yaw and where it stands,
// the heading a turn either way leads to, and which way the stick moves a member on screen.
// The follow camera, the squad's controls and the speech bubbles read the rows; none of them
// tells the headings apart by itself.

#include "engine/Math.h"

namespace camera {

/// The trace writes the int values.
enum class CameraDirectionType : int {
    forward = 0,   ///< from the -z side, looking toward +z
    backWard = 1,  ///< from the +z side, looking toward -z
    right = 2,     ///< from the -x side, looking toward +x
    left = 3,      ///< from the +x side, looking toward -x
};

/// Directions on the ground are (x, z) pairs of world units, each along one world axis.
struct CameraHeading {
    /// The camera's yaw, degrees. The speech bubbles take it too, so they face the camera.
    float yaw;
    /// Where the camera stands from the followed point, per unit of its distance.
    engine::Vec2 behind;
    /// A quarter turn one way (NextAngle, the turn-left button) and back the other way.
    CameraDirectionType next;
    CameraDirectionType previous;
    /// The world directions the stick's right and up move a member along.
    engine::Vec2 screenRight;
    engine::Vec2 screenUp;
};

/// The row of a heading. A value outside the four (the type holds any int) reads as
/// forward, turns included.
const CameraHeading& cameraHeading(CameraDirectionType direction);

}  // namespace camera
