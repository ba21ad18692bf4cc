#include "guards/EvilGard.h"

#include "characters/FallUnderGravity.h"
#include "engine/World.h"
#include "game/InGameManager.h"

namespace guards {

void EvilGard::awake() {
    game::InGameManager::GetInstance()->addGard(*this);
}

void EvilGard::update() {
    auto* controller = getComponent<engine::CharacterController>();
    if (controller == nullptr) {
        return;
    }
    characters::fallUnderGravity(*controller, gravity, world().time().deltaTime(), fallSpeed_);
}

}  // namespace guards
