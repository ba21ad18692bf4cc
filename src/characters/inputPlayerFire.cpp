// A squad member's side of fighting: who a blow or shot is aimed at, the firing timeline
// with the grenade throw, holding a guard at gunpoint and the orders given to it.

#include <cmath>
#include <string>

#include "characters/Player.h"
#include "characters/WeaponTable.h"
#include "characters/inputPlayer.h"
#include "engine/AudioSource.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "guards/GuardSight.h"

namespace characters {
namespace {

constexpr float kMuzzleFlashSeconds = 0.75f;
// How far off the member's facing a guard may stand and still be held at gunpoint.
constexpr float kGunPointAngle = 50.0f;
// Under this distance a target may be a little further off the facing.
constexpr float kCloseRange = 2.0f;
constexpr float kCloseAngleBonus = 5.0f;

void restart(const engine::Handle<engine::AudioSource>& audio) {
    if (audio) {
        audio->stop();
        audio->play();
    }
}

engine::Vec3 pointOf(const engine::Handle<engine::GameObject>& marker,
                     const engine::Transform& fallback) {
    return marker ? marker->transform().position() : fallback.position();
}

// The first of the hub's live guards, in registration order, for which `accept` holds;
// it is given the guard and where its eyes are from `head`.
template <typename Accept>
guards::EvilGard* firstGuard(const game::InGameManager& hub, engine::Vec3 head, Accept accept) {
    for (const engine::Handle<guards::EvilGard>& guard : hub.allEvilGard()) {
        if (guard && accept(*guard, pointOf(guard->eyePosition, guard->transform()) - head)) {
            return guard.get();
        }
    }
    return nullptr;
}

}  // namespace

bool inputPlayer::canUseCurrentWeapon(const Player& player) const {
    return player.CurrentWeaponBulletCount() > 0 &&
           !(isCrouched && weaponInfo(player.GetCurrentWeapon()).handToHand);
}

bool inputPlayer::isFireGracePeriodDone() const {
    return now() - lastTimeAttack > attackGracePeriod;
}
bool inputPlayer::isGrenadReadyToThrow() const {
    return now() - lastTimeAttack > attackGracePeriod / 3.0f;
}
bool inputPlayer::isFireGracePeriodDoneAnimation() const {
    return now() - lastTimeAttack > attackGracePeriod / 2.0f;
}

void inputPlayer::doSwitchWeopen() {
    if (isFireGracePeriodDone() && pl != nullptr) {
        pl->SelectNextWeapon();
    }
}

engine::Vec3 inputPlayer::headPoint() const {
    const engine::Transform* head = pl->GetHeadPostion();
    return head != nullptr ? head->position() : transform().position();
}

// Where shots and blows start: the muzzle in the member's hands, else his feet.
engine::Vec3 inputPlayer::muzzlePoint() const {
    const engine::Transform* muzzle = pl->GetShootRayCastPostion();
    return muzzle != nullptr ? muzzle->position() : transform().position();
}

// From the member's head to the guard's eyes: what reach and angle are measured on.
engine::Vec3 inputPlayer::offsetTo(const guards::EvilGard& guard) const {
    return pointOf(guard.eyePosition, guard.transform()) - headPoint();
}

// Where the muzzle will be once the fire step has turned the member to face `target`: the
// hands swing round with him, and a blow from beside the line goes out from there.
engine::Vec3 inputPlayer::muzzlePointFacing(const guards::EvilGard& target) const {
    const engine::Vec3 offset = offsetTo(target);
    if (offset.x == 0.0f && offset.z == 0.0f) {
        return muzzlePoint();
    }
    const engine::Vec3 root = transform().position();
    const engine::Quat turned = engine::eulerToQuat({0.0f, engine::forwardToYaw(offset), 0.0f});
    return root + turned * (glm::inverse(transform().rotation()) * (muzzlePoint() - root));
}

// A shot flies where a guard's eyes see: a wall, a body or a smoke cloud in the way spends
// it, while goal areas, pickups, camera marks and the volumes and beams of laser gates let
// it through (they would otherwise swallow every shot fired across a gate).
engine::GameObject* inputPlayer::firstHit(engine::Vec3 from, engine::Vec3 to, float length) const {
    engine::RaycastHit hit;
    if (!guards::firstSightBlocker(world().physics(), from, to, length, &hit)) {
        return nullptr;
    }
    return hit.gameObject;
}

// A member pressed against the guard holds his muzzle inside the guard's body, where a ray
// meets nothing and the blow would go through him to the wall behind: from there the blow
// lands on the target itself.
engine::GameObject* inputPlayer::shotHit(const guards::EvilGard& target,
                                         engine::Vec3 muzzle) const {
    for (const engine::Collider* c :
         world().physics().overlapSphere(muzzle, 0.01f, engine::Layers::kAll, false)) {
        if (&c->gameObject() == &target.gameObject()) {
            return &target.gameObject();
        }
    }
    return firstHit(muzzle, pointOf(target.playerAimAtThis, target.transform()),
                    maxShootDistance + 1.0f);
}

guards::EvilGard* inputPlayer::struckBy(const guards::EvilGard& target, engine::Vec3 muzzle) const {
    engine::GameObject* hit = shotHit(target, muzzle);
    return hit != nullptr ? hit->getComponent<guards::EvilGard>() : nullptr;
}

// The first guard of the hub's list, in reach and close enough to the facing; dead and
// sleeping guards count too.
guards::EvilGard* inputPlayer::chooseTarget(bool reportOffAngle) const {
    const WeaponInfo& w = weaponInfo(pl->GetCurrentWeapon());
    const float reach = this->*w.reach + w.reachChange;
    return firstGuard(
        game::hub(*this), headPoint(), [&](const guards::EvilGard&, engine::Vec3 offset) {
            const float d = glm::length(offset);
            if (d > reach) {
                return false;
            }
            const float angle = engine::horizontalAngle(offset, transform().forward());
            const float tolerance =
                maxAngleCorrectionFiring + (d < kCloseRange ? kCloseAngleBonus : 0.0f);
            if (angle < tolerance) {
                return true;
            }
            if (reportOffAngle) {
                engine::debugLog("angle" + std::to_string(angle));
            }
            return false;
        });
}

// The frame step reaches the fire step only for the current member, alive, in a level
// that has started, and neither climbing nor dying.
bool inputPlayer::takesFireInput() const {
    if (pl == nullptr || ct == nullptr || pl->isDead || isClimbing || die || displayMainMenu) {
        return false;
    }
    const game::InGameManager& hub = game::hub(*this);
    return hub.gameStarted() && hub.currentPlayer() == pl;
}

FireAim inputPlayer::fireAim() const {
    FireAim aim;
    if (!takesFireInput()) {
        return aim;
    }
    aim.target = chooseTarget(false);
    if (aim.target != nullptr && canUseCurrentWeapon(*pl)) {
        aim.struck = struckBy(*aim.target, muzzlePointFacing(*aim.target));
    }
    return aim;
}

void inputPlayer::turnTowards(const guards::EvilGard& target) {
    const engine::Vec3 offset = offsetTo(target);
    if (offset.x != 0.0f || offset.z != 0.0f) {
        transform().setEulerAngles({0.0f, engine::forwardToYaw(offset), 0.0f});
    }
}

void inputPlayer::doFire() {
    const engine::Input& input = world().input();
    if (!input.hasButton("Shoot")) {
        engine::debugLog("input button \"Shoot\" is not defined");
        return;
    }
    if (!(AButtonClicked || input.getButtonDown("Shoot")) || !isFireGracePeriodDone()) {
        return;
    }
    guards::EvilGard* target = chooseTarget(true);
    if (target != nullptr) {
        turnTowards(*target);
    }
    if (!canUseCurrentWeapon(*pl)) {
        return;
    }
    pl->DecreaseCurrentBulletCount();
    lastTimeAttack = now();
    state = PlayerState::RifleFire;
    playAttackEffect();
    if (target != nullptr) {
        engine::debugLog("chooting at" + target->gameObject().name());
        if (engine::GameObject* hit = shotHit(*target, muzzlePoint())) {
            engine::debugLog("hit guard" + hit->name());
            if (auto* guard = hit->getComponent<guards::EvilGard>()) {
                engine::debugLog("100% hit guard" + hit->name());
                guard->takeAshot(pl->GetCurrentWeapon());
            }
        }
    }
    if (weaponInfo(pl->GetCurrentWeapon()).heard) {
        pl->attractGuardsExceptOne(target);
    }
}

void inputPlayer::playAttackEffect() {
    const WeaponInfo& w = weaponInfo(pl->GetCurrentWeapon());
    if (w.muzzleFlash && muzzleSpark && sparkHolder) {
        engine::GameObject& flash =
            world().instantiate(muzzleSpark, &sparkHolder->transform(), true);
        flash.transform().setLocalPosition(engine::Vec3(0.0f));
        flash.transform().setLocalScale(engine::Vec3(1.0f));
        flash.transform().setLocalEulerAngles(engine::Vec3(0.0f));
        world().destroy(flash, kMuzzleFlashSeconds);
        muzzleFlash = &flash;
    }
    if (w.attackSound != nullptr) {
        restart(this->*w.attackSound);
    }
}

void inputPlayer::doFiringTimeline() {
    const bool grenade = weaponInfo(pl->GetCurrentWeapon()).thrown;
    if (isGrenadReadyToThrow() && grenade) {
        if (!grenadThrown) {
            pl->throwGrenadObject();
            grenadThrown = true;
        }
        if (pl->CurrentWeaponBulletCount() == 0) {
            pl->DisableGrenad();
        }
    }
    if (isFireGracePeriodDone()) {
        state = PlayerState::Normal;
        if (rifleOneShot) {
            rifleOneShot->stop();
        }
        if (grenade && pl->CurrentWeaponBulletCount() == 0) {
            pl->SelectNextWeapon();
            engine::debugLog(std::string("no more grenads") + weaponName(pl->GetCurrentWeapon()));
        }
        grenadThrown = false;
    }
}

// A retry starts the attempt again, and a shot of the old one does not go on into it: the
// member is back to normal at once, able to walk from his start, and the shot's sound and
// flash stop. Grenades already thrown run out by themselves.
void inputPlayer::endShot() {
    state = PlayerState::Normal;
    if (rifleOneShot) {
        rifleOneShot->stop();
    }
    if (muzzleFlash) {
        world().destroy(*muzzleFlash);
        muzzleFlash = nullptr;
    }
}

void inputPlayer::checkForGunPoint() {
    // The first guard in reach and in front whose aim point the muzzle sees.
    gunPointGuard = firstGuard(
        game::hub(*this), headPoint(), [&](guards::EvilGard& guard, engine::Vec3 offset) {
            if (glm::length(offset) > maxGunPointDistance ||
                engine::horizontalAngle(offset, transform().forward()) > kGunPointAngle) {
                return false;
            }
            const engine::GameObject* hit =
                firstHit(muzzlePoint(), pointOf(guard.playerAimAtThis, guard.transform()),
                         maxGunPointDistance + 0.5f);
            return hit != nullptr && hit->getComponent<guards::EvilGard>() != nullptr;
        });
}

void inputPlayer::doGunPointOrders() {
    guards::EvilGard* guard = gunPointGuard.get();
    if (btnStopClicked) {
        btnStopClicked = false;
        pl->attractGuardsExceptOne(guard);
        switch (guard->GunPointOrder(*pl)) {
            case guards::GuardCommandTaskType::Stop:
                restart(StopAudio);
                firstGuardSayNo = false;
                break;
            case guards::GuardCommandTaskType::Walk:
                restart(GoAudio);
                firstGuardSayNo = false;
                break;
            case guards::GuardCommandTaskType::OpenDoor:
                restart(OpenComeOn);
                firstGuardSayNo = false;
                break;
            case guards::GuardCommandTaskType::OpenDoorNo:
                restart(firstGuardSayNo ? MakeItQuick : OpenComeOn);
                firstGuardSayNo = true;
                break;
            default:
                break;
        }
    }
    if (btnLeftClicked) {
        btnLeftClicked = false;
        guard->GunPointOrderTurnLeft(*pl);
        restart(GoAudio);
        pl->attractGuardsExceptOne(guard);
    }
    if (btnRightClicked) {
        btnRightClicked = false;
        guard->GunPointOrderTurnRight(*pl);
        restart(GoAudio);
        pl->attractGuardsExceptOne(guard);
    }
}

}  // namespace characters
