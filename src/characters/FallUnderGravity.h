#pragma once
// Falling onto the floor, for bodies whose own movement does not exist yet (the squad's
// controls, the guards' behaviour) but which must stand on the blocks.

#include "engine/CharacterController.h"

namespace characters {

/// Moves the capsule down by this frame's fall, `fallSpeed` growing by `gravity` (units per
/// second squared) while it is in the air; a grounded body keeps a small push down so it
/// stays grounded.
inline void fallUnderGravity(engine::CharacterController& controller, float gravity, float dt,
                             float& fallSpeed) {
    fallSpeed = controller.isGrounded() ? 0.5f : fallSpeed + gravity * dt;
    controller.move(engine::Vec3(0.0f, -fallSpeed * dt, 0.0f));
}

}  // namespace characters
