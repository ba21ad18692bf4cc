/*
 * Moves a guard along the waypoints of a route, turns it about while it inspects a spot, and lets
 * it fall when nothing is under it. followSubPositions heads for the front of subPathsToPlayer and
 * drops each point once it is reached. The flags pathCalculating and pathCalculated tie this to
 * the route requests, which set them. Falling is separate and keeps its speed in mouveDirection
 * between frames.
 */
#include <algorithm>
#include <string>

#include "engine/CharacterController.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "level/MapMakerWFC.h"

namespace guards {

namespace {
// A point placed on a step stands above the feet of a guard below it.
constexpr float kStepAbove = 0.33f;
constexpr float kMaxFallSpeed = 20.0f;  // units/s
}  // namespace

// [SECTION] Steering -------------------------------------------------------------------------

float EvilGard::distanceTo(engine::Vec3 target) const {
    // The nearer of two measures counts: for a point 0.33 straight above the feet the first gives
    // 0.33 and the second 0, so the step's height adds nothing.
    const engine::Vec3 feet = transform().position();
    return std::min(glm::distance(feet, target),
                    glm::distance(feet + engine::Vec3(0.0f, kStepAbove, 0.0f), target));
}

void EvilGard::lookAtHorizontally(engine::Vec3 target) {
    const engine::Vec3 at = transform().position();
    target.y = at.y;
    // Standing on the point itself leaves no direction to turn to.
    if (glm::distance(at, target) > 1e-6f) {
        transform().lookAt(target);
    }
}

void EvilGard::walkForward(float speed) {
    if (!isAboutToFall() && ct != nullptr) {
        ct->move(transform().forward() * speed * world().time().deltaTime());
    }
    laserGateRule();
}

// Looks for a map cell 0.125 ahead of the feet and 0.4 below them; none there means an edge.
// Without a map loader the answer is also true, so walkForward stays put.
bool EvilGard::isAboutToFall() {
    const engine::Vec3 probe =
        transform().position() + transform().forward() * 0.125f + engine::Vec3(0.0f, -0.4f, 0.0f);
    level::MapMakerWFC* loader = game::InGameManager::GetInstance(world())->mapMakerWFC.get();
    return loader == nullptr || loader->findCell(probe) == nullptr;
}

// [SECTION] Waypoints ------------------------------------------------------------------------

void EvilGard::followSubPositions(bool recalculate) {
    if (!canChasse || subPathsToPlayer.empty()) {
        return;
    }
    const engine::Vec3 wp = subPathsToPlayer.front();
    if (printDebug) {
        engine::debugLog(std::to_string(subPathsToPlayer.size()));
        engine::debugLog("my position" + engine::toString(transform().position()) + " vs " +
                         engine::toString(wp));
    }
    distanceToDestination = distanceTo(wp);
    if (distanceToDestination <= minDistanceToReachDestination) {
        subPathsToPlayer.erase(subPathsToPlayer.begin());
        if (recalculate && subPathsToPlayer.empty() &&
            glm::distance(transform().position(), lastPlayerPosition) >
                minDistanceToReachDestination) {
            // queueChasePath refuses while either flag is set, so both are cleared first. It still
            // asks for a route only if lastPlayerPostionChanged is set.
            pathCalculating = false;
            pathCalculated = false;
            findPath();
        }
        return;
    }
    lookAtHorizontally(wp);
    walkForward(RunSpeed);
}

void EvilGard::followPathToLastPatrolPostion() {
    if (pathCalculated) {
        // Passing false keeps the end of the way back from starting a chase route. A failed route
        // also sets pathCalculated, so with an empty list the guard goes straight to Patrol.
        followSubPositions(false);
        if (subPathsToPlayer.empty()) {
            guardState = GuardState::Patrol;
        }
    } else if (!pathCalculating) {
        requestPathToLastPatrolPosition();
    }
}

void EvilGard::inspectLocation() {
    const float e = static_cast<float>(world().time().fixedTime()) - arrivedTimeInspect;
    if (e >= 4.5f) {
        engine::debugLog("PathingBackToPatrol");
        guardState = GuardState::PathingBackToPatrol;
    } else if (e >= 1.5f && e <= 3.0f) {
        if (!lookedLeft) {
            transform().rotate(engine::kUp, 90.0f);
            lookedLeft = true;
        }
    } else if (e > 3.0f) {
        if (!lookedRight) {
            // Coming after the first turn of 90 degrees, this one ends at 270, facing the opposite
            // side.
            transform().rotate(engine::kUp, 180.0f);
            lookedRight = true;
        }
    }
}

// [SECTION] Gravity --------------------------------------------------------------------------

bool EvilGard::IsGroundedV2() {
    if (ct == nullptr) {
        return true;
    }
    // A move down by a frame's worth, a move by zero and the position put back, as one
    // probe that moves nothing.
    const std::uint32_t flags =
        ct->probe(engine::Vec3(0.0f, -1.0f, 0.0f) * world().time().deltaTime());
    return (flags & engine::CollisionBelow) != 0;
}

void EvilGard::doGravity() {
    grounded = IsGroundedV2();
    if (grounded) {
        mouveDirection = engine::Vec3(0.0f);
        return;
    }
    const float dt = world().time().deltaTime();
    // Down is negative, so max caps the fall: from -19.9, with gravity 10 and a 0.02 s frame,
    // -20.1 becomes -20, a drop of 0.4.
    mouveDirection.y = std::max(mouveDirection.y - gravity * dt, -kMaxFallSpeed);
    if (ct != nullptr) {
        ct->move(mouveDirection * dt);
    }
}

}  // namespace guards
