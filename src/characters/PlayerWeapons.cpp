// The weapon side of a squad member: inventory and ammunition, the hand models, the
// grenade throw, hiding in smoke, and the noise that lures guards.

#include <algorithm>
#include <array>
#include <string>

#include "characters/Player.h"
#include "characters/grenad.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"

namespace characters {

int Player::CurrentWeaponBulletCount() const {
    switch (currentWeapon) {
        case WeaponType::SleepGun:
            return SleepGunBulletCount;
        case WeaponType::Rifle:
            return rifleBulletCount;
        case WeaponType::SmokeGrenad:
            return SmokeGrenadCount;
        case WeaponType::None:
        case WeaponType::Knife:
            break;
    }
    return 1;
}

void Player::DecreaseCurrentBulletCount() {
    switch (currentWeapon) {
        case WeaponType::SleepGun:
            --SleepGunBulletCount;
            break;
        case WeaponType::Rifle:
            --rifleBulletCount;
            break;
        case WeaponType::SmokeGrenad:
            if (--SmokeGrenadCount <= 0) {
                haveSmokeGrenad = false;
            }
            break;
        case WeaponType::None:
        case WeaponType::Knife:
            break;
    }
}

void Player::AddRifleBullet(int count) {
    haveRifle = true;
    rifleBulletCount = std::min(rifleBulletCount + count, kMaxRifleBullets);
}

void Player::AddSleepGunBullet(int count) {
    haveGun = true;
    SleepGunBulletCount = std::min(SleepGunBulletCount + count, kMaxSleepGunBullets);
}

void Player::AddSmokeGrenadBullet(int count) {
    haveSmokeGrenad = true;
    SmokeGrenadCount = std::min(SmokeGrenadCount + count, kMaxSmokeGrenads);
}

// Ownership decides the cycle, not ammunition: an empty rifle is still in it.
void Player::SelectNextWeapon() {
    if (isDead) {
        return;
    }
    static constexpr std::array<WeaponType, 5> kCycle{WeaponType::None, WeaponType::Knife,
                                                      WeaponType::SleepGun, WeaponType::SmokeGrenad,
                                                      WeaponType::Rifle};
    auto owned = [this](WeaponType w) {
        switch (w) {
            case WeaponType::Knife:
                return haveKnife;
            case WeaponType::SleepGun:
                return haveGun;
            case WeaponType::SmokeGrenad:
                return haveSmokeGrenad;
            case WeaponType::Rifle:
                return haveRifle;
            case WeaponType::None:
                break;
        }
        return false;
    };
    const auto at = std::find(kCycle.begin(), kCycle.end(), currentWeapon);
    WeaponType next = WeaponType::None;
    for (auto it = at + 1; it != kCycle.end(); ++it) {
        if (owned(*it)) {
            next = *it;
            break;
        }
    }
    currentWeapon = next;
    Change3dModelWeapon();
}

void Player::Change3dModelWeapon() {
    const std::array<std::pair<WeaponType, const engine::Handle<engine::GameObject>*>, 4> models{{
        {WeaponType::Knife, &knife3dModel},
        {WeaponType::SleepGun, &pistol3dModel},
        {WeaponType::Rifle, &rifle3dModel},
        {WeaponType::SmokeGrenad, &grenad3dModel},
    }};
    for (const auto& [weapon, model] : models) {
        if (*model) {
            (*model)->setActive(weapon == currentWeapon);
        }
    }
}

void Player::DisableGrenad() {
    if (grenad3dModel) {
        grenad3dModel->setActive(false);
    }
}

void Player::throwGrenadObject() {
    if (!grenadSmoke3dModel) {
        return;
    }
    // The grenade leaves from the hand, or from the member when the hand has no model.
    const engine::Vec3 from =
        grenad3dModel ? grenad3dModel->transform().position() : transform().position();
    engine::GameObject& thrown = world().instantiate(
        grenadSmoke3dModel, from, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
    if (grenad3dModel) {
        thrown.transform().setLocalScale(grenad3dModel->transform().localScale());
    }
    if (auto* g = thrown.getComponent<grenad>()) {
        g->setDirection(transform().forward() * 20.0f + engine::Vec3(0.0f, 1.0f, 0.0f) * 2.0f);
    }
}

bool Player::isHiddenInSmoke() const {
    return std::any_of(ListGrenades.begin(), ListGrenades.end(),
                       [](const engine::Handle<grenad>& g) { return g && g->isSmokeActive(); });
}

void Player::enterSmoke(grenad& grenade) {
    ListGrenades.emplace_back(&grenade);
    engine::debugLog("we now have smoke" + std::to_string(ListGrenades.size()));
}

void Player::leaveSmoke(const grenad& grenade) {
    std::erase_if(ListGrenades,
                  [&grenade](const engine::Handle<grenad>& g) { return g.get() == &grenade; });
    engine::debugLog("we now have smoke" + std::to_string(ListGrenades.size()));
}

void Player::removeSmokeGrenad(const engine::Handle<engine::GameObject>& grenade) {
    std::erase_if(ListGrenades, [&grenade](const engine::Handle<grenad>& g) {
        return !g || (grenade && &g->gameObject() == grenade.get());
    });
    engine::debugLog("remianing smoke" + std::to_string(ListGrenades.size()));
}

void Player::resetWeapons() {
    currentWeapon = WeaponType::None;
    Change3dModelWeapon();
    SleepGunBulletCount = rifleBulletCount = SmokeGrenadCount = 0;
    haveKnife = haveGun = haveRifle = haveSmokeGrenad = false;
}

void Player::attract(float range, const guards::EvilGard* skipped) {
    const engine::Vec3 p = transform().position();
    for (const engine::Handle<guards::EvilGard>& guard :
         game::InGameManager::GetInstance()->allEvilGard()) {
        if (guard && guard.get() != skipped &&
            glm::distance(p, guard->transform().position()) <= range) {
            guard->playerCalled(p);
        }
    }
}

void Player::callGuard() {
    attract(callGuardRange, nullptr);
    if (callGuardSound) {
        callGuardSound->stop();
        callGuardSound->play();
    }
}

void Player::attractGuard(float range) {
    attract(range, nullptr);
}

void Player::attractGuardsExceptOne(const guards::EvilGard* guard) {
    attract(callGuardRange, guard);
}

}  // namespace characters
