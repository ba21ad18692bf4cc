#pragma once
// Who or what did something the player should be told about: raised the alert, or killed a
// squad member. The rules keep one per alert and per death of an attempt, for the lines
// that say what happened ("Black was shot by the green guard").

#include <cstdint>
#include <string>

#include "guards/LaserSoldiersColor.h"

namespace game {

struct Cause {
    enum class Kind : std::int32_t {
        None = 0,    ///< nobody recorded one (a raise or a death from outside the game's rules)
        Guard,       ///< a guard's sight or shot; `guardColor` says which guard
        Camera,      ///< a security camera's cone
        CameraMark,  ///< a laser camera mark's striped floor
    };
    Kind kind = Kind::None;
    /// The uniform of the guard, for Kind::Guard.
    guards::LaserSoldiersColor guardColor = guards::LaserSoldiersColor::Green;

    static Cause guard(guards::LaserSoldiersColor color) { return {Kind::Guard, color}; }
    static Cause camera() { return {Kind::Camera, guards::LaserSoldiersColor::Green}; }
    static Cause cameraMark() { return {Kind::CameraMark, guards::LaserSoldiersColor::Green}; }

    /// How a line names it: "the green guard", "the camera", "a camera mark"; "a guard" for a
    /// colour outside the six a level file may still hold; empty for Kind::None.
    std::string name() const;
};

}  // namespace game
