// The weapon side of a squad member: inventory and ammunition, the hand models, the
// grenade throw, hiding in smoke, and the noise that lures guards.

#include <algorithm>
#include <array>
#include <string>

#include "characters/Player.h"
#include "characters/WeaponTable.h"
#include "characters/grenad.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"

namespace characters {

// The table holds pointers to members, so "this->*w.rounds" reads this member's own count; a null
// pointer marks a weapon without ammunition, which reports 1.
int Player::CurrentWeaponBulletCount() const {
    const WeaponInfo& w = weaponInfo(currentWeapon);
    return w.rounds != nullptr ? this->*w.rounds : 1;
}

void Player::DecreaseCurrentBulletCount() {
    const WeaponInfo& w = weaponInfo(currentWeapon);
    if (w.rounds == nullptr) {
        return;
    }
    // A weapon used up leaves the cycle; only grenades get used up, the guns stay owned.
    if (--(this->*w.rounds) <= 0 && w.thrown) {
        this->*w.owned = false;
    }
}

// The shared path for all pickups. The table says which ownership flag and which count belong to
// the weapon, and a null entry skips that step, as for the knife, which has no rounds to add.
void Player::AddWeapon(WeaponType weapon, int count) {
    const WeaponInfo& w = weaponInfo(weapon);
    if (w.owned != nullptr) {
        this->*w.owned = true;
    }
    if (w.rounds != nullptr) {
        // Rounds above the cap are lost: with 25 rounds, a cap of 30 and a pickup of 10, the
        // result is 30.
        this->*w.rounds = std::min(this->*w.rounds + count, w.cap);
    }
}

void Player::AddRifleBullet(int count) {
    AddWeapon(WeaponType::Rifle, count);
}

void Player::AddSleepGunBullet(int count) {
    AddWeapon(WeaponType::SleepGun, count);
}

void Player::AddSmokeGrenadBullet(int count) {
    AddWeapon(WeaponType::SmokeGrenad, count);
}

void Player::AddKnift() {
    AddWeapon(WeaponType::Knife, 0);
}

// Ownership decides the cycle, not ammunition: an empty rifle is still in it.
void Player::SelectNextWeapon() {
    if (isDead) {
        return;
    }
    const std::array<WeaponInfo, 5>& cycle = weaponTable();
    const auto at = std::find_if(cycle.begin(), cycle.end(),
                                 [this](const WeaponInfo& w) { return w.type == currentWeapon; });
    // Searches from the entry after the current one to the end of the table, without wrapping. A
    // member owning the knife and the rifle goes None, Knife, Rifle, then None again. A current
    // weapon absent from the table also leads to None, and the first test keeps "at + 1" from
    // stepping past the end.
    const auto next =
        std::find_if(at == cycle.end() ? at : at + 1, cycle.end(),
                     [this](const WeaponInfo& w) { return w.owned != nullptr && this->*w.owned; });
    currentWeapon = next != cycle.end() ? next->type : WeaponType::None;
    // The models follow currentWeapon only through this call, so it must come after the
    // assignment.
    Change3dModelWeapon();
}

void Player::Change3dModelWeapon() {
    for (const WeaponInfo& w : weaponTable()) {
        // Skips both a weapon with no model slot in the table and a slot the template left unset.
        if (w.handModel != nullptr && this->*w.handModel) {
            (this->*w.handModel)->setActive(w.type == currentWeapon);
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
        // Forward counts ten times as much as up, so on level ground the throw starts about 6
        // degrees above the horizontal.
        g->setDirection(transform().forward() * 20.0f + engine::Vec3(0.0f, 1.0f, 0.0f) * 2.0f);
    }
}

bool Player::isHiddenInSmoke() const {
    // One active smoke is enough. The handle is tested first because a grenade may be gone while
    // its entry is still listed.
    return std::any_of(ListGrenades.begin(), ListGrenades.end(),
                       [](const engine::Handle<grenad>& g) { return g && g->isSmokeActive(); });
}

void Player::enterSmoke(grenad& grenade) {
    ListGrenades.emplace_back(&grenade);
    engine::debugLog("we now have smoke" + std::to_string(ListGrenades.size()));
}

void Player::leaveSmoke(const grenad& grenade) {
    // Removes every entry for this grenade, since enterSmoke adds one without looking for an
    // earlier one.
    std::erase_if(ListGrenades,
                  [&grenade](const engine::Handle<grenad>& g) { return g.get() == &grenade; });
    engine::debugLog("we now have smoke" + std::to_string(ListGrenades.size()));
}

void Player::removeSmokeGrenad(const engine::Handle<engine::GameObject>& grenade) {
    std::erase_if(ListGrenades, [&grenade](const engine::Handle<grenad>& g) {
        // Also drops entries whose grenade no longer exists; with an empty handle passed in, those
        // are the only ones removed.
        return !g || (grenade && &g->gameObject() == grenade.get());
    });
    engine::debugLog("remianing smoke" + std::to_string(ListGrenades.size()));
}

void Player::resetWeapons() {
    currentWeapon = WeaponType::None;
    Change3dModelWeapon();
    // The rifle goes as well, though a member is made holding one.
    for (const WeaponInfo& w : weaponTable()) {
        if (w.owned != nullptr) {
            this->*w.owned = false;
        }
        if (w.rounds != nullptr) {
            this->*w.rounds = 0;
        }
    }
}

// The single place where guards are alerted. Each one in range is told the position the member had
// when the call began. The distance is measured in three dimensions, so height counts, and a guard
// exactly at the range still hears. A null "skipped" leaves nobody out.
void Player::attract(float range, const guards::EvilGard* skipped) {
    const engine::Vec3 p = transform().position();
    for (const engine::Handle<guards::EvilGard>& guard :
         game::InGameManager::GetInstance(world())->allEvilGard()) {
        if (guard && guard.get() != skipped &&
            glm::distance(p, guard->transform().position()) <= range) {
            guard->playerCalled(p);
        }
    }
}

void Player::callGuard() {
    attract(callGuardRange, nullptr);
    // Only a deliberate call is timed; noise made through attractGuard or attractGuardsExceptOne
    // doesn't affect calledWithin.
    lastCallTime = world().time().fixedTime();
    if (callGuardSound) {
        // Stopping first makes a quick second call start the sound from its beginning.
        callGuardSound->stop();
        callGuardSound->play();
    }
}

bool Player::calledWithin(double seconds) const {
    // The first test is needed because the initial -1 would pass for a real time: at fixed time
    // 0.5, a query for the last 2 seconds would compute 1.5 and report a call that was never made.
    return lastCallTime >= 0.0 && world().time().fixedTime() - lastCallTime <= seconds;
}

void Player::attractGuard(float range) {
    attract(range, nullptr);
}

void Player::attractGuardsExceptOne(const guards::EvilGard* guard) {
    attract(callGuardRange, guard);
}

}  // namespace characters
