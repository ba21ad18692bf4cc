#pragma once
// A squad member's movement state. Only Normal and RifleFire are ever entered; the other
// values belong to the type and are tested by the frame step.

#include <cstdint>

namespace characters {

enum class PlayerState : std::int32_t {
    Normal = 0,
    RifleFire = 1,
    climbingTop = 2,
    climbingBottom = 3,
    climbingVines = 4,
    Hunging = 5,
    FallFromHunging = 6,
    Carry = 7,
    kick = 8,
    ThrowFast = 9,
    ThrowSlow = 10,
    Push = 11,
    Crouch = 12,
};

}  // namespace characters
