#include "game/EndGoal.h"

#include "characters/Player.h"
#include "engine/AudioSource.h"
#include "engine/Collider.h"
#include "game/InGameManager.h"

namespace game {

void EndGoal::start() {
    InGameManager::GetInstance(world())->addEndGoal(*this);
}

void EndGoal::onTriggerEnter(engine::Collider& other) {
    auto* member = other.gameObject().getComponent<characters::Player>();
    if (member == nullptr) {
        return;
    }
    InGameManager* hub = InGameManager::GetInstance(world());
    // Only a living member is greeted (a body may still slide in), and nobody once the
    // level is over.
    if (reachedSound && !member->isDead && hub->gameStarted()) {
        reachedSound->play();
    }
    hub->addPalyerToGoal(*member);
}

void EndGoal::onTriggerExit(engine::Collider& other) {
    if (auto* member = other.gameObject().getComponent<characters::Player>()) {
        InGameManager::GetInstance(world())->removePalyerToGoal(*member);
    }
}

}  // namespace game
