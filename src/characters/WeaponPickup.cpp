#include "characters/WeaponPickup.h"

#include "characters/Player.h"
#include "characters/WeaponTable.h"
#include "engine/Collider.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"

namespace characters {

void WeaponPickup::start() {
    game::InGameManager::GetInstance(world())->addPickup(*this);
}

void WeaponPickup::update() {
    transform().rotate(engine::kUp, rotateSpeed * world().time().deltaTime(), engine::Space::Self);
}

// Any member takes it, alive or not; the weapon in hand stays as it is. A pickup of bare
// hands gives nothing but is taken all the same.
void WeaponPickup::onTriggerEnter(engine::Collider& other) {
    Player* member = other.gameObject().getComponent<Player>();
    if (member == nullptr || disabledPickup) {
        return;
    }
    const WeaponInfo& weapon = weaponInfo(weaponType);
    member->AddWeapon(weaponType, weapon.pickupRounds != nullptr ? this->*weapon.pickupRounds : 0);
    if (game::GameControler* rules =
            game::InGameManager::GetInstance(world())->gameControler.get()) {
        rules->playPickupSound = true;
    }
    showModel(false);
    disabledPickup = true;
}

void WeaponPickup::gameRetry() {
    showModel(true);
    disabledPickup = false;
}

void WeaponPickup::showModel(bool visible) {
    for (engine::Transform* child : transform().children()) {
        child->gameObject().setActive(visible);
    }
}

}  // namespace characters
