#include "characters/WeaponPickup.h"

#include "characters/Player.h"
#include "engine/Collider.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"

namespace characters {

void WeaponPickup::start() {
    game::InGameManager::GetInstance()->addPickup(*this);
}

void WeaponPickup::update() {
    transform().rotate(engine::kUp, rotateSpeed * world().time().deltaTime(), engine::Space::Self);
}

// Any member takes it, alive or not; the weapon in hand stays as it is.
void WeaponPickup::onTriggerEnter(engine::Collider& other) {
    Player* member = other.gameObject().getComponent<Player>();
    if (member == nullptr || disabledPickup) {
        return;
    }
    switch (weaponType) {
        case WeaponType::Knife:
            member->AddKnift();
            break;
        case WeaponType::SleepGun:
            member->AddSleepGunBullet(guncount);
            break;
        case WeaponType::Rifle:
            member->AddRifleBullet(riflecount);
            break;
        case WeaponType::SmokeGrenad:
            member->AddSmokeGrenadBullet(grenadcount);
            break;
        case WeaponType::None:
            break;
    }
    if (game::GameControler* rules = game::InGameManager::GetInstance()->gameControler.get()) {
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
