#pragma once
// The kinds of level objective. Level files store them as plain integers (Objective::type),
// so the values are part of the file format and must never be renumbered.

#include <cstdint>

namespace game {

enum class ObjectiveType : std::int32_t {
    ReachTheGoal = 1,          ///< adds no condition of its own: reaching the goal always counts
    NoDetection = 2,           ///< holds while no alert was ever raised in this attempt
    KillAtLeast = 3,           ///< holds while at least `count` guards are dead
    NoKill = 4,                ///< holds while no guard was killed
    AtLeastPlayerSurvive = 5,  ///< holds while at least `count` squad members are in the goal
};

}  // namespace game
