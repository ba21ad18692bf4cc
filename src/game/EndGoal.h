#pragma once
// A goal area of a level: squad members standing in it count toward winning.

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

class EndGoal : public engine::Component {
public:
    /// Chimes when a living squad member steps in while the level runs; may be unset.
    engine::Handle<engine::AudioSource> reachedSound;

    /// Called by the hub's retry, first of all registries. A goal area keeps no state of an
    /// attempt (who stands in it is the rules' list), so there is nothing to reset.
    virtual void gameRetry() {}

protected:
    /// Registers with the game hub before its first frame.
    void start() override;
    /// A squad member entering or leaving tells the rules, through the hub.
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
