#include "guards/EvilGard.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"

namespace guards {

// [SECTION] Start ----------------------------------------------------------------------------

// Where the level placed the guard, taken as it is made: a retry may come before its
// first frame (a level paused in the frame it was built holds every start back), and must
// not send the guard to the origin. Taken again at start, for a guard moved into place
// after it was made.
void EvilGard::awake() {
    startPosition = transform().position();
    startAngles = transform().eulerAngles();
    if (!displayMainMenu) {
        game::InGameManager::GetInstance(world())->addGard(*this);
    }
}

// The scene's own path markers are what a designer placed by hand in that scene, so they
// win; a guard whose id only the level file knows walks the file's path.
static std::vector<engine::Vec3> patrolWaypoints(const game::InGameManager& hub,
                                                 const std::string& pathId) {
    std::vector<engine::Vec3> waypoints = hub.getMapPaths(pathId);
    if (waypoints.empty()) {
        waypoints = hub.getGuardPathsFromMap(pathId);
    }
    return waypoints;
}

void EvilGard::start() {
    startPosition = transform().position();
    startAngles = transform().eulerAngles();
    subPathsToPlayer.clear();
    guardState = GuardState::Patrol;
    ct = getComponent<engine::CharacterController>();
    incDec = 1;
    const auto millis = static_cast<std::uint64_t>(world().clock().nowMillis() % 1000);
    m_random.setSeed(millis == 0 ? 20001 : millis);
    AddSoldierColorMaterialV2();
    // The animator sits on the body node that tips over, with the figure it poses.
    animator = gameObject().getComponentInChildren<engine::Animator>();
    if (animator != nullptr) {
        animator->setEnabled(true);
    }
    lastPatrolPosition = transform().position();
    engine::debugLog("guard init finish");
    if (!mapPathId.empty()) {
        std::vector<engine::Vec3> points{transform().position()};
        const std::vector<engine::Vec3> waypoints = patrolWaypoints(game::hub(*this), mapPathId);
        points.insert(points.end(), waypoints.begin(), waypoints.end());
        paths = std::move(points);
        canPatrol = true;
    }
}

// [SECTION] Frame step -----------------------------------------------------------------------

void EvilGard::update() {
    if (displayMainMenu) {
        doAnimation();
        doWeopenDisplay();
        return;
    }
    // A dead guard lies still whether or not the level runs.
    if (guardState == GuardState::Dead) {
        doAnimation();
        matchDeathToGround();
        bubbleCurrentText.clear();
        doBubble(isAlerted);
        return;
    }
    if (!game::InGameManager::GetInstance(world())->gameStarted()) {
        return;
    }
    if (guardState == GuardState::Sleep) {
        sleepStep();
        return;
    }
    activeStep();
}

void EvilGard::activeStep() {
    initialHeight = transform().position().y;
    doGravity();
    doEnemies();
    if (bubbleCurrentText.empty() && isAlerted) {
        bubbleCurrentText = "hmm";
    }
    doBubble(true);
    doAudio();
    // A guard carrying out an order still falls, looks and talks, but does nothing else.
    if (!currentCommandedTask) {
        stateBehaviour();
    }
    doAnimation();
}

void EvilGard::stateBehaviour() {
    switch (guardState) {
        case GuardState::Combat:
        case GuardState::GracePeriod:
            doCombat();
            break;
        case GuardState::PathingToPlayer:
            followSubPositions(true);
            break;
        case GuardState::PathingToPlayerBlind:
            followPlayerSoundPosition();
            break;
        case GuardState::PathingBackToPatrol:
            followPathToLastPatrolPostion();
            break;
        case GuardState::HoldedGunPointStop:
            GunPointOrderStop();
            break;
        case GuardState::HoldedGunPointWalk:
            GunPointOrderWalk();
            break;
        case GuardState::InspectLocation:
            inspectLocation();
            break;
        case GuardState::Nothing:
        case GuardState::Commanded:
        case GuardState::Patrol:
        case GuardState::ReturnToPosition:
            if (!subPathsToPlayer.empty()) {
                followSubPositions(false);
            } else {
                doPatrol();
            }
            break;
        case GuardState::Sleep:
        case GuardState::Dead:
            break;
    }
}

// [SECTION] Patrol ---------------------------------------------------------------------------

void EvilGard::doPatrol() {
    if (!canPatrol || !paths || paths->size() < 2) {
        return;
    }
    lastPatrolPosition = transform().position();
    const double now = world().time().fixedTime();
    if (patrolWaiting) {
        if (now - waitTimeStart <= static_cast<double>(waitTime)) {
            if (ct != nullptr) {
                ct->move(engine::Vec3(0.0f));
            }
            patrolMovedIndex = -1;
            return;
        }
        patrolWaiting = false;
    }
    const engine::Vec3 target = (*paths)[static_cast<size_t>(currentIndex)];
    distanceToDestination = distanceTo(target);
    if (distanceToDestination <= minDistanceToReachDestination) {
        patrolWaiting = true;
        waitTimeStart = now;
        advancePatrolIndex();
        return;
    }
    if (patrolBlocked(now)) {
        // Walking straight at the point leads nowhere (a guard walked through its gate at
        // gunpoint and let go, a wall between it and its path): the way back routes round.
        engine::debugLog("patrol blocked, asking for a route");
        lastPatrolPosition = target;
        guardState = GuardState::PathingBackToPatrol;
        pathCalculating = false;
        pathCalculated = false;
        patrolMovedIndex = -1;
        return;
    }
    lookAtHorizontally(target);
    walkForward(walkSpeed);
}

bool EvilGard::patrolBlocked(double now) {
    // Moved this far counts as getting on, toward the point or along what is in the way
    // (a wall it slides along clears in the end); pressed against a wall it creeps less.
    constexpr float kMoved = 0.1f;  // units, horizontally
    const engine::Vec3 at = transform().position();
    const engine::Vec3 moved = at - patrolMovedFrom;
    const std::int64_t frame = world().time().frame();
    const bool walkedOn = patrolStepFrame == frame - 1;
    patrolStepFrame = frame;
    if (!walkedOn || patrolMovedIndex != currentIndex || std::hypot(moved.x, moved.z) > kMoved) {
        patrolMovedIndex = currentIndex;
        patrolMovedFrom = at;
        patrolMovedTime = now;
        return false;
    }
    return now - patrolMovedTime > static_cast<double>(patrolBlockedTime);
}

// Back and forth, the first point is targeted again at the near end, so the guard pauses
// there twice, while at the far end it turns back at once.
void EvilGard::advancePatrolIndex() {
    const int count = static_cast<int>(paths->size());
    currentIndex += incDec;
    if (currentIndex == count) {
        if (loopPatrol) {
            currentIndex = 0;
        } else {
            currentIndex = count - 2;
            incDec = -1;
        }
    } else if (currentIndex == -1) {
        currentIndex = 0;
        incDec = 1;
    }
}

// [SECTION] Retry ----------------------------------------------------------------------------

void EvilGard::gameRetry() {
    transform().setPosition(startPosition);
    transform().setEulerAngles(startAngles);
    lastPatrolPosition = startPosition;
    subPathsToPlayer.clear();
    commandedTaskList.clear();
    currentCommandedTask.reset();
    knifeDeathDue = -1.0;
    ct = getComponent<engine::CharacterController>();
    if (ct != nullptr) {
        ct->setEnabled(true);
    }
    incDec = 1;
    if (animator != nullptr) {
        animator->setEnabled(true);
    }
    if (DeathBodyToRotate) {
        DeathBodyToRotate->transform().setLocalEulerAngles(engine::Vec3(0.0f));
    }
    waitTimeStart = 0.0;
    patrolWaiting = false;
    currentIndex = 0;
    distanceToDestination = 0.0f;
    grounded = true;
    isAlerted = false;
    bubbleCurrentText.clear();
    LastGuardCommandTaskType = GuardCommandTaskType::Nothing;
    // A voice asked for before the retry is not said after it.
    audioPlay.clear();
    StopAllaudio();
    newStopOrder = false;
    firePoseUntil = -1.0;
    patrolMovedIndex = -1;
    guardState = GuardState::Nothing;
}

}  // namespace guards
