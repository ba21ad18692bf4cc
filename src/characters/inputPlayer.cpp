#include "characters/inputPlayer.h"

#include "engine/CharacterController.h"
#include "engine/World.h"

namespace characters {

void inputPlayer::update() {
    auto* controller = getComponent<engine::CharacterController>();
    if (controller == nullptr) {
        return;
    }
    const float dt = world().time().deltaTime();
    fallSpeed_ = controller->isGrounded() ? 0.5f : fallSpeed_ + gravity * dt;
    controller->move(engine::Vec3(0.0f, -fallSpeed_ * dt, 0.0f));
}

}  // namespace characters
