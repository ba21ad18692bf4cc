/*
 * Asks the shared path queue for routes and takes in the answers. Chase, noise and patrol requests
 * all pass through queuePath, whose callback hands the result to processPathDone. From request to
 * answer pathCalculating is set, and afterwards pathCalculated, whether or not a route was found.
 * Code that wants another chase or noise route must therefore clear both flags and have
 * lastPlayerPostionChanged set.
 */
#include <memory>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "guards/EvilGard.h"
#include "guards/PathCalculator.h"
#include "nav/Path.h"

namespace guards {

bool EvilGard::queuePath(engine::Vec3 destination) {
    PathCalculator* queue = PathCalculator::GetInstance(world());
    if (queue == nullptr) {
        engine::debugLog("no PathCalculator in the scene");
        return false;
    }
    // A guard that is gone cannot handle its result, but the queue must still move on.
    // The queue answers in its own world, which outlives both of them.
    engine::Handle<EvilGard> self(this);
    engine::World* home = &world();
    queue->GetPath(
        [self, home](const std::shared_ptr<nav::Path>& path) {
            if (self) {
                self->processPathDone(path);
            } else if (PathCalculator* q = PathCalculator::GetInstance(*home)) {
                q->removePath(path);
            }
        },
        transform().position(), destination);
    return true;
}

// Chase and noise routes share their rule: one at a time, and only to a new destination.
bool EvilGard::queueChasePath(engine::Vec3 destination, bool logRequest) {
    if (pathCalculating || pathCalculated || !lastPlayerPostionChanged) {
        return false;
    }
    if (logRequest) {
        engine::debugLog("find path from " + engine::toString(transform().position()) + " to " +
                         engine::toString(destination));
    }
    // A request that could not be queued leaves all three flags as they were, so a later call can
    // try the same destination again.
    if (!queuePath(destination)) {
        return false;
    }
    pathCalculating = true;
    pathCalculated = false;
    lastPlayerPostionChanged = false;
    return true;
}

void EvilGard::findPath() {
    queueChasePath(lastPlayerPosition, false);
}

void EvilGard::findSoundPath() {
    queueChasePath(lastTimeHeardPlayerPosition, true);
}

// Unlike the chase routes, this does not look at the flags itself; followPathToLastPatrolPostion
// calls it only while both are clear, which prevents a second request.
void EvilGard::requestPathToLastPatrolPosition() {
    if (!queuePath(lastPatrolPosition)) {
        return;
    }
    lastTimePathCalculated = static_cast<float>(world().time().fixedTime());
    pathCalculating = true;
    pathCalculated = false;
}

void EvilGard::processPathDone(const std::shared_ptr<nav::Path>& path) {
    engine::debugLog("pathFinder done");
    lastTimePathCalculated = static_cast<float>(world().time().fixedTime());
    pathCalculating = false;
    pathCalculated = true;
    if (path == nullptr) {
        engine::debugLog("pathFinder == null");
    } else if (!path->isDone()) {
        engine::debugLog("pathFinder.IsDone() == false");
    } else if (path->hasError()) {
        engine::debugLog("error found =>" + path->errorText());
    } else if (!path->waypoints().empty()) {
        // Only a finished, error-free route with waypoints replaces the list. After any other
        // result the old waypoints stay, and an empty list stays empty, which callers read as a
        // route already walked.
        subPathsToPlayer = path->waypoints();
    }
    if (PathCalculator* queue = PathCalculator::GetInstance(world())) {
        queue->removePath(path);
    }
}

}  // namespace guards
