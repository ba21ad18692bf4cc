/*
 * Decides when a guard that sees a squad member fires, and carries out the shot with its flash and
 * sound. doCombat compares the engine's fixed time with the first engagement and with the last
 * shot; a shot then hits the member, forgets it and sends the guard back toward its patrol. Firing
 * again thus takes a new sighting that sets chassingPlayer and canSeePlayer.
 * attractGuardsExceptOne spreads a sighting to nearby guards as a noise.
 */
#include "characters/Player.h"
#include "engine/AudioSource.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"

namespace guards {

namespace {
// The flash is gone long before this; its object goes with it.
constexpr float kMuzzleFlashSeconds = 0.75f;
}  // namespace

void EvilGard::doCombat() {
    if (!chassingPlayer || !canSeePlayer) {
        return;
    }
    const float now = static_cast<float>(world().time().fixedTime());
    // The guard's very first engagement starts with a moment to take aim.
    if (!justSaw) {
        justSaw = true;
        sawTime = now;
        return;
    }
    currentTime = now;
    sawLongEnough = now - sawTime >= 1.0f;
    firedLongEnought = now - lastTimefire >= gracePeriod;
    diff = now - lastTimefire;
    // Both delays must be over. With sawTime 20.0 the first shot can come at 21.0, and with a
    // gracePeriod of 1.5 the next at 22.5 at the earliest. As justSaw stays set, later engagements
    // wait only for gracePeriod.
    if (sawLongEnough && firedLongEnought) {
        canFire = true;
        restartFireAnimation = true;
        lastTimefire = now;
        // The shot is recorded and delivered while chassingPlayer still names the member, because
        // the handle is emptied just below.
        if (game::GameControler* rules =
                game::InGameManager::GetInstance(world())->gameControler.get()) {
            rules->recordShot(*chassingPlayer, game::Cause::guard(soldiersColor));
        }
        chassingPlayer->recieveBullet();
        canSeePlayer = false;
        guardState = GuardState::PathingBackToPatrol;
        chassingPlayer = engine::Handle<characters::Player>();
        pathCalculating = false;
        pathCalculated = false;
        doBulletVFX();
    } else if (!sawLongEnough && firedLongEnought) {
        return;
    } else {
        guardState = GuardState::GracePeriod;
    }
}

void EvilGard::lookAtPlayer() {
    if (chassingPlayer) {
        lookAtHorizontally(chassingPlayer->transform().position());
    }
}

void EvilGard::doBulletVFX() {
    if (muzzleSpark && sparkHolder) {
        engine::GameObject& flash =
            world().instantiate(muzzleSpark, &sparkHolder->transform(), true);
        flash.transform().setLocalPosition(engine::Vec3(0.0f));
        flash.transform().setLocalScale(engine::Vec3(1.0f));
        flash.transform().setLocalEulerAngles(engine::Vec3(0.0f));
        flash.setActive(true);
        world().destroy(flash, kMuzzleFlashSeconds);
    }
    if (rifleOneShot) {
        // A shot that comes while the previous sound is still running cuts it off and starts it
        // from the beginning.
        if (rifleOneShot->isPlaying()) {
            rifleOneShot->stop();
        }
        rifleOneShot->play();
    }
}

void EvilGard::attractGuardsExceptOne(const EvilGard& me, const characters::Player& target) {
    const engine::Vec3 at = me.transform().position();
    const engine::Vec3 noise = target.transform().position();
    for (const engine::Handle<EvilGard>& handle :
         game::InGameManager::GetInstance(world())->allEvilGard()) {
        EvilGard* other = handle.get();
        if (other == nullptr || other == &me) {
            continue;
        }
        // The distance is measured between the two guards, the limit included, but what the other
        // guard hears is the member's position, so it heads there and not to the caller.
        if (glm::distance(other->transform().position(), at) <= guardDistanceToCall) {
            other->playerCalled(noise);
        }
    }
}

}  // namespace guards
