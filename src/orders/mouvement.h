#pragma once
// The planning member's walker: one frame of walking, straight along the member's facing.
// It sets the transform directly, so it neither collides nor falls.

#include "engine/Component.h"
#include "engine/Math.h"

namespace orders {

class mouvement : public engine::Component {
public:
    mouvement() { skipFrameHooks(); }

    /// Speed of the current step, units/s.
    float _speed = 0.0f;

    /// Faces the world point `inputDirection` (unless `MoveSpeed` is 0.01 or less) and
    /// moves forward by `MoveSpeed` × the frame delta.
    void Move(float MoveSpeed, engine::Vec3 inputDirection);
};

}  // namespace orders
