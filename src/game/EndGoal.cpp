#include "game/EndGoal.h"

#include "characters/Player.h"
#include "engine/Collider.h"
#include "game/InGameManager.h"

namespace game {

void EndGoal::start() {
    InGameManager::GetInstance()->addEndGoal(*this);
}

void EndGoal::onTriggerEnter(engine::Collider& other) {
    if (auto* member = other.gameObject().getComponent<characters::Player>()) {
        InGameManager::GetInstance()->addPalyerToGoal(*member);
    }
}

void EndGoal::onTriggerExit(engine::Collider& other) {
    if (auto* member = other.gameObject().getComponent<characters::Player>()) {
        InGameManager::GetInstance()->removePalyerToGoal(*member);
    }
}

}  // namespace game
