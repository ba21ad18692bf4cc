#pragma once
// The objectives of a hand-built scene level, as the authoring export writes them into
// the level file.

#include <vector>

#include "engine/Component.h"
#include "level/Objective.h"

namespace game {

class Objectives : public engine::Component {
public:
    bool NoDetection = false;
    bool KillAtLeast = false;
    int KillAtLeastCount = 0;
    bool NoKill = false;
    bool AtLeastPlayerSurvive = false;
    int AtLeastPlayerSurviveCount = 0;

    /// A new list, in this order: never detected, kill at least, kill none, members in the
    /// goal, for each flag set. Reaching the goal is never in it.
    std::vector<level::Objective> objectives() const;
};

}  // namespace game
