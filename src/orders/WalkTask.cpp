#include "orders/WalkTask.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "guards/PathCalculator.h"
#include "orders/Humain.h"
#include "orders/mouvement.h"

namespace orders {

namespace {
// A waypoint this close on the ground plane, and no further than a small step above or
// below, counts by its horizontal distance: the route lies on the surface while the feet
// point may sit a little above it.
constexpr float kNearOnGround = 0.15f;
constexpr float kNearInHeight = 0.5f;
}  // namespace

WalkTask::WalkTask(Humain& h, engine::Vec3 DestinationPoint, engine::Vec3 StartPoint)
    : Task(h), destPoint(DestinationPoint), startPoint(StartPoint) {
    if (!isCanceled) {
        findPath();
    }
}

void WalkTask::findPath() {
    if (isCanceled) {
        return;
    }
    guards::PathCalculator* queue = guards::PathCalculator::GetInstance(humain.world());
    if (queue == nullptr) {
        // Asked again at every update; said once.
        if (!reportedNoQueue_) {
            engine::debugLog("no PathCalculator in the scene");
            reportedNoQueue_ = true;
        }
        return;
    }
    pathCalculating = true;
    pathCalculated = false;
    // A plan replaced before its answer is gone by then; the queue must still move on.
    // The queue answers in its member's world, which outlives both of them.
    engine::Handle<WalkTask> self(this);
    engine::World* home = &humain.world();
    queue->GetPath(
        [self, home](const std::shared_ptr<nav::Path>& path) {
            if (self) {
                self->processPathDone(path);
            } else if (guards::PathCalculator* q = guards::PathCalculator::GetInstance(*home)) {
                q->removePath(path);
            }
        },
        startPoint, destPoint);
}

void WalkTask::processPathDone(const std::shared_ptr<nav::Path>& path) {
    pathCalculating = false;
    pathCalculated = true;
    routeError.clear();
    if (path == nullptr) {
        routeError = "the route service answered without a route";
    } else if (!path->isDone()) {
        engine::debugLog("pathFinder.IsDone() == false");
        routeError = "the route service answered before the route was done";
    } else if (path->hasError()) {
        engine::debugLog("error found =>" + path->errorText());
        routeError = path->errorText();
    } else if (path->waypoints().empty()) {
        engine::debugLog("too close cant addd path");
    } else {
        patrolWayPoints.insert(patrolWayPoints.end(), path->waypoints().begin(),
                               path->waypoints().end());
    }
    if (guards::PathCalculator* queue = guards::PathCalculator::GetInstance(humain.world())) {
        queue->removePath(path);
    }
}

void WalkTask::update() {
    if (isCanceled) {
        return;
    }
    if (!pathCalculated) {
        if (!pathCalculating) {
            findPath();
        }
        return;
    }
    if (currentPatroleIndex < 0 ||
        static_cast<std::size_t>(currentPatroleIndex) >= patrolWayPoints.size()) {
        move(0.0f, engine::Vec3(0.0f));
        isDone = true;
        return;
    }
    const engine::Vec3 waypoint = patrolWayPoints[static_cast<std::size_t>(currentPatroleIndex)];
    if (canPatrol && humain.world().time().deltaTime() > 0.0f &&
        getDistanceToCurrentPoint(waypoint, humain.feetPosition()) <=
            min_Distance_Arrivale_Patrole_Point) {
        ++currentPatroleIndex;
        return;
    }
    if (!canPatrol) {
        engine::debugLog("cant patrol");
        return;
    }
    // Aimed at the member's own height, so it turns only about the vertical.
    move(humain.speedWalk, {waypoint.x, humain.transform().position().y, waypoint.z});
}

void WalkTask::move(float speed, engine::Vec3 facing) {
    if (mouvement* walker = humain.mouve.get()) {
        walker->Move(speed, facing);
    } else {
        engine::debugLog("no mouvement to walk with");
    }
}

float WalkTask::getDistanceToCurrentPoint(engine::Vec3 currentPoint,
                                          engine::Vec3 currentFeetPosition) {
    const engine::Vec3 d = currentPoint - currentFeetPosition;
    if (std::abs(d.y) <= kNearInHeight && std::abs(d.x) <= kNearOnGround &&
        std::abs(d.z) <= kNearOnGround) {
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
    return glm::length(d);
}

}  // namespace orders
