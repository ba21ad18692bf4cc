#include <array>

#include "characters/Player.h"
#include "characters/inputPlayer.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "guards/GuardSight.h"

namespace guards {

namespace {

using State = EvilGard::GuardState;

// A ray sees when the first thing it meets is a squad member out of smoke: a block, a
// smoke cloud or another member in between hides the target. What it met goes to
// `hitName`.
bool raySees(engine::World& world, engine::Vec3 eye, engine::Vec3 target, float length,
             std::string& hitName) {
    engine::RaycastHit hit;
    if (!firstSightBlocker(world.physics(), eye, target, length, &hit) ||
        hit.gameObject == nullptr) {
        return false;
    }
    // Filled in even when a wall or cloud was hit, so the debug tag can name what blocked the
    // view. It stays empty when the ray met nothing.
    hitName = hit.gameObject->name();
    const auto* member = hit.gameObject->getComponent<characters::Player>();
    return member != nullptr && !member->isHiddenInSmoke();
}

constexpr std::array<const char*, 3> kRayTags{"first tag", "second tag", "third tag"};

// The tenth frame in a row with a member in view, and every one after it.
void onSighting(EvilGard& g) {
    const engine::Vec3 seen = g.chassingPlayer->transform().position();
    g.lastPlayerPosition = seen;
    g.lastTimeHeardPlayerPosition = seen;
    g.lastPlayerPostionChanged = true;
    g.lastTimeSawPlayer = static_cast<float>(g.world().time().fixedTime());
    g.isAlerted = true;
    game::InGameManager* hub = game::InGameManager::GetInstance(g.world());
    if (hub->gameControler) {
        hub->gameControler->setAlert(game::Cause::guard(g.soldiersColor));
    }
    g.attractGuardsExceptOne(g, *g.chassingPlayer);
    if (g.guardState != State::GracePeriod) {
        g.guardState = State::Combat;
    }
    g.lookAtPlayer();
    g.currentCommandedTask.reset();
    g.subPathsToPlayer.clear();
    g.pathCalculating = false;
    g.pathCalculated = false;
}

// No reaction this frame: an alerted guard chases for a while, then goes back.
void afterLosingSight(EvilGard& g) {
    // Also clears a view shorter than ten frames. doEnemies reads this flag afterwards, so a brief
    // glimpse does not cancel the guard's orders.
    g.canSeePlayer = false;
    switch (g.guardState) {
        // These states are left alone, because the chase logic below would overwrite them with
        // PathingToPlayer or PathingBackToPatrol.
        case State::PathingToPlayerBlind:
        case State::HoldedGunPointStop:
        case State::HoldedGunPointWalk:
        case State::InspectLocation:
            return;
        default:
            break;
    }
    if (!g.isAlerted) {
        return;
    }
    const float now = static_cast<float>(g.world().time().fixedTime());
    const float unseen = now - g.lastTimeSawPlayer;
    // Example by time unseen: at 2 s the guard tracks the member's real position, at 5 s it heads
    // for the last stored one, and at 16 s it gives up.
    if (unseen > 15.0f) {
        if (g.guardState == State::Combat || g.guardState == State::PathingToPlayer) {
            g.guardState = State::PathingBackToPatrol;
            // The chase route's flags must not carry over: with pathCalculated still set,
            // followPathToLastPatrolPostion would not request the way back.
            g.pathCalculating = false;
            g.pathCalculated = false;
        } else if (g.guardState != State::Patrol) {
            g.guardState = State::PathingBackToPatrol;
        }
        return;
    }
    g.guardState = State::PathingToPlayer;
    // For a while after losing sight the guard still knows where the member really is.
    if (unseen < 3.0f && g.chassingPlayer) {
        const engine::Vec3 at = g.chassingPlayer->transform().position();
        g.lastPlayerPosition = at;
        g.lastTimeHeardPlayerPosition = at;
        g.lastPlayerPostionChanged = true;
    } else if (unseen >= 3.0f) {
        // Once the handle is dropped, lastPlayerPosition stays at the last point recorded.
        g.chassingPlayer = engine::Handle<characters::Player>();
    }
    // A new chase route waits until the old one is used up and recalculateDelayTime has passed
    // since the last result.
    if (now - g.lastTimePathCalculated > g.recalculateDelayTime && g.subPathsToPlayer.empty()) {
        g.findPath();
    }
}

}  // namespace

bool EvilGard::checkForEnemy() {
    const SightEyes eyes{eyePosition ? eyePosition->transform().position() : transform().position(),
                         transform().forward(), seeDistance, seeAngle};
    for (const engine::Handle<characters::Player>& handle :
         game::InGameManager::GetInstance(world())->allPlayer()) {
        characters::Player* member = handle.get();
        if (member == nullptr || member->isDead) {
            continue;
        }
        const engine::Transform* head = member->GetHeadPostion();
        if (head == nullptr) {
            continue;
        }
        // The head first; a standing member also shows its hips, a crouched one only the
        // head above its cover. A ray keeps its tag even when a hip point is missing.
        SightBody body;
        body.head = head->position();
        body.crouched = member->input != nullptr && member->input->isCrouched;
        if (member->hipLeftPostion) {
            body.hipLeft = member->hipLeftPostion->transform().position();
        }
        if (member->hipRightPostion) {
            body.hipRight = member->hipRightPostion->transform().position();
        }
        std::string tag = "ray cast";
        const SightVerdict verdict = judgeSight(eyes, body, [&](int index, engine::Vec3 target) {
            std::string hitName;
            const bool seen = raySees(world(), eyes.eye, target, seeDistance, hitName);
            if (!hitName.empty()) {
                tag = seen ? hitName : std::string(kRayTags[index]) + hitName;
            }
            return seen;
        });
        debugDistance = verdict.check.distance;
        if (!verdict.check.inRange) {
            continue;
        }
        debugAngle = verdict.check.angle;
        debugCompute = 0.0f;
        if (!verdict.check.inCone) {
            debugPlayerTag = "small angle";
            continue;
        }
        debugCompute = verdict.check.limit;
        debugPlayerTag = tag;
        if (verdict.seen) {
            chassingPlayer = engine::Handle<characters::Player>(member);
            return true;
        }
    }
    return false;
}

// [SECTION] Sight step -----------------------------------------------------------------------

void EvilGard::doEnemies() {
    canSeePlayer = checkForEnemy();
    bool sighting = false;
    if (canSeePlayer) {
        ++canSeePlayetCount;
        sighting = canSeePlayetCount >= kSightFramesToReact;
    } else {
        canSeePlayetCount = 0;
    }
    if (sighting) {
        onSighting(*this);
    } else {
        afterLosingSight(*this);
    }
    doWeopenDisplay();
    if (canSeePlayer) {
        dropCommandedTasks();
    } else {
        doCommandedTasks();
    }
    if (guardState == GuardState::PathingToPlayer && subPathsToPlayer.empty()) {
        pathCalculating = false;
        pathCalculated = false;
    } else if (guardState == GuardState::PathingBackToPatrol && pathCalculated &&
               subPathsToPlayer.empty()) {
        guardState = GuardState::Patrol;
        pathCalculating = false;
        pathCalculated = false;
    }
}

}  // namespace guards
