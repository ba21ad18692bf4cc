#include "guards/PathCalculator.h"

#include <utility>

#include "engine/Log.h"

namespace guards {

PathCalculator* PathCalculator::m_PathCalculator = nullptr;

// The instance is known from creation, so requests made in the same frame the level
// scene is built are queued, not lost.
PathCalculator::PathCalculator() {
    m_PathCalculator = this;
}

PathCalculator::~PathCalculator() {
    if (m_PathCalculator == this) {
        m_PathCalculator = nullptr;
    }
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
