/*
 * Raises the alert when an object with a Player enters; smoke is tested only on entry, so losing
 * cover while inside raises nothing here.
 */
#include "mechanisms/laserCameraMarkTrigguer.h"

#include "characters/Player.h"
#include "engine/Collider.h"
#include "game/InGameManager.h"

namespace mechanisms {

void laserCameraMarkTrigguer::onTriggerEnter(engine::Collider& other) {
    const auto* member = other.gameObject().getComponent<characters::Player>();
    if (member != nullptr && !member->isHiddenInSmoke()) {
        game::InGameManager::GetInstance(world())->raiseAlert(game::Cause::cameraMark());
    }
}

}  // namespace mechanisms
