/*
 * Hangs its object above the current squad member, copying the member's x and z every frame with
 * no easing and adding a fixed height to y.
 */
#include "camera/miniMapCamera.h"

#include "characters/Player.h"
#include "game/InGameManager.h"

namespace camera {

void miniMapCamera::start() {
    igm = game::InGameManager::GetInstance(world());
    m_cam = getComponent<engine::Camera>();
}

void miniMapCamera::update() {
    if (igm == nullptr) {
        return;
    }
    if (const characters::Player* member = igm->currentPlayer().get()) {
        transform().setPosition(member->transform().position() +
                                engine::Vec3(0.0f, cameraYPostion, 0.0f));
    }
}

}  // namespace camera
