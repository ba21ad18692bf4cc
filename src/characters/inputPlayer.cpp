#include "characters/inputPlayer.h"

#include "characters/FallUnderGravity.h"
#include "engine/World.h"

namespace characters {

void inputPlayer::update() {
    auto* controller = getComponent<engine::CharacterController>();
    if (controller == nullptr) {
        return;
    }
    fallUnderGravity(*controller, gravity, world().time().deltaTime(), fallSpeed_);
}

}  // namespace characters
