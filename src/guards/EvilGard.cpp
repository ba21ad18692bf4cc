#include "guards/EvilGard.h"

#include "engine/CharacterController.h"
#include "engine/World.h"
#include "game/InGameManager.h"

namespace guards {

void EvilGard::awake() { game::InGameManager::GetInstance()->addGard(*this); }

void EvilGard::update() {
    auto* controller = getComponent<engine::CharacterController>();
    if (controller == nullptr) {
        return;
    }
    const float dt = world().time().deltaTime();
    fallSpeed_ = controller->isGrounded() ? 0.5f : fallSpeed_ + 9.81f * dt;
    controller->move(engine::Vec3(0.0f, -fallSpeed_ * dt, 0.0f));
}

}  // namespace guards
