/*
 * Queues route requests and hands them to the path requester one at a time. Each frame step looks
 * at the head alone; once started it stays in the queue, marked as running, until removePath takes
 * it out, and only then can a later step start the next. A completion handler that skips that call
 * holds up the requests behind it.
 */
#include "guards/PathCalculator.h"

#include <utility>

#include "engine/Log.h"
#include "engine/World.h"

namespace guards {

PathCalculator* PathCalculator::GetInstance(const engine::World& world) {
    const Instance* slot = world.findService<Instance>();
    return slot != nullptr ? slot->m_PathCalculator.get() : nullptr;
}

// The instance is known from creation, not from the first frame, so requests made in the
// frame the level scene is built are queued, not lost.
void PathCalculator::awake() {
    world().service<Instance>().m_PathCalculator = this;
}

void PathCalculator::start() {
    pathRequester = getComponent<nav::PathRequester>();
}

void PathCalculator::GetPath(Callback callback, engine::Vec3 point1, engine::Vec3 point2) {
    FindPathTask task;
    task.callback = std::move(callback);
    task.point1 = point1;
    task.point2 = point2;
    findPathTasks.push_back(std::move(task));
}

void PathCalculator::removePath(const std::shared_ptr<nav::Path>& /*path*/) {
    if (findPathTasks.empty()) {
        engine::debugLog("removePath with no path queued");
        return;
    }
    // The next request moves to the front with isRunning still false, so the following doPathTasks
    // can start it.
    findPathTasks.erase(findPathTasks.begin());
}

void PathCalculator::doPathTasks() {
    tasksCount = static_cast<int>(findPathTasks.size());
    if (findPathTasks.empty()) {
        return;
    }
    FindPathTask& head = findPathTasks.front();
    currentTaskStat = head.isRunning;
    if (head.isRunning) {
        return;
    }
    if (!pathRequester) {
        // The request stays queued and this check repeats each frame; the flag keeps the message
        // to one.
        if (!reportedNoRequester_) {
            engine::debugLog("PathCalculator has no path requester on its object");
            reportedNoRequester_ = true;
        }
        return;
    }
    head.isRunning = true;
    head.path = pathRequester->startPath(head.point1, head.point2, head.callback);
}

}  // namespace guards
