/*
 * Turns a weapon hit into sleep or death and runs the sleep until the guard wakes. takeAshot looks
 * the effect up in the weapon table, so durations and alerting come from there and not from this
 * code. sleepFor stores the start time, the length and the pose; sleepStep counts against them,
 * shows the countdown and finally restores the pose and the Patrol state. Both rely on
 * lastHitWeapon, which is set before anything else.
 */
#include <algorithm>
#include <string>

#include "characters/WeaponTable.h"
#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"

namespace guards {

// [SECTION] Hits -----------------------------------------------------------------------------

void EvilGard::sleepFor(float seconds) {
    guardState = GuardState::Sleep;
    sleepStartTime = static_cast<float>(world().time().fixedTime());
    sleepTime = seconds;
    // Position and body rotation are saved before sleepStep can sink and tip the guard, and are
    // put back when it wakes.
    positionBeforeFall = transform().position();
    if (DeathBodyToRotate) {
        DeathBodySavedRotation = DeathBodyToRotate->transform().localEulerAngles();
    }
}

void EvilGard::takeAshot(characters::WeaponType weapon) {
    lastHitWeapon = weapon;
    const characters::WeaponInfo& w = characters::weaponInfo(weapon);
    game::GameControler* rules = game::InGameManager::GetInstance(world())->gameControler.get();
    switch (w.hit) {
        case characters::GuardHit::SleepLying:
        case characters::GuardHit::SleepStanding:
            sleepFor(static_cast<float>(w.hitSeconds));
            if (w.hitAlerts) {
                isAlerted = true;
            }
            break;
        case characters::GuardHit::Kill:
            // Without game rules the kill goes uncounted, but the guard still dies.
            if (rules != nullptr) {
                ++rules->guardsKilled;
            }
            // A kill with a delay goes through the order queue, so the guard dies when it runs.
            if (w.hitSeconds > 0.0) {
                // The Delay entry holds the queue and Die waits behind it. The due time is also
                // kept outside the queue, because a sighting drops the entries: a hit at 40.0 s
                // with a delay of 0.3 s stays due at 40.3 s.
                appendTask(GuardCommandTaskType::Delay, w.hitSeconds);
                appendTask(GuardCommandTaskType::Die);
                knifeDeathDue = world().time().fixedTime() + w.hitSeconds;
            } else {
                guardState = GuardState::Dead;
            }
            break;
        case characters::GuardHit::Nothing:
            break;
    }
}

// [SECTION] Sleep ----------------------------------------------------------------------------

void EvilGard::sleepStep() {
    doAnimation();
    // Only a standing sleep keeps the guard on its feet.
    if (characters::weaponInfo(lastHitWeapon).hit != characters::GuardHit::SleepStanding) {
        matchDeathToGround();
    }
    const float slept = static_cast<float>(world().time().fixedTime()) - sleepStartTime;
    // Clamped so the step that wakes the guard can't show a negative number. The cast drops the
    // fraction: 12.4 s into a 60 s sleep, 47.6 s remain and the bubble reads "ZzZz 47".
    const float remaining = std::max(sleepTime - slept, 0.0f);
    bubbleCurrentText = "ZzZz " + std::to_string(static_cast<int>(remaining));
    // The mark is hidden unless the guard is alerted.
    doBubble(isAlerted);
    if (slept <= sleepTime) {
        return;
    }
    engine::debugLog("Patrol 2");
    guardState = GuardState::Patrol;
    // The guard is set down slightly above its saved place, before its controller is enabled
    // again.
    transform().setPosition(positionBeforeFall + engine::Vec3(0.0f, 0.1f, 0.0f));
    if (DeathBodyToRotate) {
        DeathBodyToRotate->transform().setLocalEulerAngles(DeathBodySavedRotation);
    }
    if (animator != nullptr) {
        animator->setEnabled(true);
    }
    if (ct != nullptr) {
        ct->setEnabled(true);
    }
    // The next doBubble call finds the text empty and hides the bubble.
    bubbleCurrentText.clear();
}

}  // namespace guards
