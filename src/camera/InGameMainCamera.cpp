/*
 * Moves the planning camera each frame, either by the hub's scroll or toward its target, and then
 * copies its place to the other cameras. The hub reaches it through the pointer set in awake.
 */
#include "camera/InGameMainCamera.h"

#include <algorithm>

#include "engine/World.h"
#include "game/InGameManager.h"

namespace camera {

void InGameMainCamera::followHumain(engine::Transform& t) {
    target = &t.gameObject();
    followScreenScroll = false;
}

void InGameMainCamera::awake() {
    game::InGameManager::GetInstance(world())->m_Camera = this;
}

void InGameMainCamera::update() {
    const float dt = world().time().deltaTime();
    engine::Transform& self = transform();
    cameraScreenScroll = game::InGameManager::GetInstance(world())->scrollScreen();
    // The flag latches: once set, this branch also runs with a zero scroll, which holds the camera
    // still until followHumain clears it.
    if (cameraScreenScroll != engine::Vec3(0.0f) || followScreenScroll) {
        self.setPosition(self.position() +
                         cameraScreenScroll * std::clamp(scrollMoveSpeed * dt, 0.0f, 1.0f));
        followScreenScroll = true;
    } else if (engine::GameObject* followed = target.get()) {
        targetPos = followed->transform().position() + offsetPos;
        // With moveSpeed 5, a 0.02 s frame covers a tenth of the remaining way; the clamp stops a
        // long frame from overshooting.
        self.setPosition(self.position() +
                         (targetPos - self.position()) * std::clamp(moveSpeed * dt, 0.0f, 1.0f));
    } else {
        return;
    }
    moveOtherCameras();
}

void InGameMainCamera::moveOtherCameras() {
    for (const engine::Handle<engine::GameObject>& other : otherCamera) {
        if (engine::GameObject* o = other.get()) {
            o->transform().setPosition(transform().position());
            o->transform().setRotation(transform().rotation());
        }
    }
}

}  // namespace camera
