#pragma once
// What a figure's body does in an animation state, as values: the game gives one to each
// state of its animators, and the renderer draws the figure from the current state's pose
// without reading its name.

#include <cstdint>

#include "engine/Figure.h"

namespace engine {

struct AnimationPose {
    enum class Body : std::uint8_t { Standing, Crouched, Climbing, Lying };
    enum class Gait : std::uint8_t { Still, Walking, Running };
    /// A blow braces the legs; a shot also jolts the arms with its recoil.
    enum class Action : std::uint8_t { None, Fire, Kick, Throw };
    /// How the weapon in hand is held: hanging, pointed ahead, or raised to the eye.
    enum class Hold : std::uint8_t { Lowered, Ready, Aimed };

    Body body = Body::Standing;
    Gait gait = Gait::Still;
    Action action = Action::None;
    Hold hold = Hold::Lowered;
    /// The weapon the pose is made for; None draws whatever the figure carries.
    FigureWeapon weapon = FigureWeapon::None;
};

}  // namespace engine
