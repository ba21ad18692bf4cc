#pragma once
// The level's rules: alert, objectives, outcome and the control panel. For now only the
// goal-area entry points that the game hub forwards.

#include "engine/Component.h"

namespace characters {
class Player;
}  // namespace characters

namespace game {

class GameControler : public engine::Component {
public:
    /// A squad member entered a goal area; relayed by the hub's addPalyerToGoal.
    virtual void addPalyerToGoal(characters::Player& /*p*/) {
        // filled in with the outcome rules: records the member as in the goal
    }
    /// A squad member left a goal area; relayed by the hub's removePalyerToGoal.
    virtual void removePalyerToGoal(characters::Player& /*p*/) {
        // filled in with the outcome rules: forgets the member
    }
};

}  // namespace game
