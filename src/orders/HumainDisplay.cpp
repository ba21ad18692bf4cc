// The planning member's looks: posture flags for its animator, its planned route with its
// end marks, and its selection ring.

#include <cmath>

#include "engine/Log.h"
#include "orders/Humain.h"
#include "orders/RouteEndMark.h"

namespace orders {

namespace {
constexpr float kRingFirstCornerDegrees = 20.0f;
}  // namespace

void Humain::updatePostureFlags() {
    const Task* front = ActionsToDo.empty() ? nullptr : ActionsToDo.front().get();
    std::string wanted;
    if (executeAction && front != nullptr) {
        if (front->type() == TaskTypes::Walk) {
            wanted = isCrouching ? "walk-rifle-crouch" : "walk-rifle";
        }
    } else if (isCrouching) {
        wanted = "idle-rifle-crouch";
    }
    if (wanted == lastAnimationString) {
        return;
    }
    engine::Animator* animator = anim.get();
    if (!lastAnimationString.empty()) {
        if (animator != nullptr) {
            animator->setBool(lastAnimationString, false);
        }
        engine::debugLog("disabling " + lastAnimationString);
    }
    if (!wanted.empty() && animator != nullptr) {
        animator->setBool(wanted, true);
    }
    lastAnimationString = wanted;
}

// The whole planned route, queued legs first, then the plan not yet queued. A leg whose
// route has not arrived yet asks for another rebuild, so it shows as soon as it comes.
void Humain::updatePathDisplay() {
    if (!needToRecalculatePath) {
        return;
    }
    needToRecalculatePath = false;
    std::vector<engine::Vec3> points;
    const auto collect = [&](const WalkTask& walk) {
        if (walk.pathCalculated) {
            points.insert(points.end(), walk.patrolWayPoints.begin(), walk.patrolWayPoints.end());
        }
        if (!walk.pathCalculated || walk.isCanceled) {
            needToRecalculatePath = true;
        }
    };
    for (const std::shared_ptr<Task>& task : ActionsToDo) {
        if (task->type() == TaskTypes::Walk) {
            if (const auto* walk = dynamic_cast<const WalkTask*>(task.get())) {
                collect(*walk);
            }
        }
    }
    if (targetWalkTask) {
        collect(*targetWalkTask);
    }
    for (engine::LineRenderer* line : {lineRender.get(), lineRenderLighter.get()}) {
        if (line != nullptr) {
            line->setPositions(points);
        }
    }
    showRouteEnds();
}

void Humain::showRouteEnds() {
    for (const auto& [task, handle] : wayPointHandles_) {
        const std::shared_ptr<Task> owner = task.lock();
        RouteEndMark* mark = handle ? handle->getComponent<RouteEndMark>() : nullptr;
        if (owner == nullptr || mark == nullptr || owner->type() != TaskTypes::Walk) {
            continue;
        }
        if (const auto* walk = dynamic_cast<const WalkTask*>(owner.get())) {
            mark->showNoRoute(walk->noRoute());
        }
    }
}

// A closed polygon in the ring's own x-y plane: the first point is repeated at the end.
void Humain::drawSelectionRing() {
    if (segmentsSelectPlayer <= 0) {
        engine::debugLog("Humain " + gameObject().name() + " has no ring segments");
        return;
    }
    std::vector<engine::Vec3> points;
    for (int i = 0; i <= segmentsSelectPlayer; ++i) {
        const float degrees =
            kRingFirstCornerDegrees +
            static_cast<float>(i) * 360.0f / static_cast<float>(segmentsSelectPlayer);
        const float a = glm::radians(degrees);
        points.emplace_back(std::sin(a) * xSelectPlayerRadius, std::cos(a) * ySelectPlayerRadius,
                            0.0f);
    }
    for (engine::LineRenderer* ring : {circleUnderPlayer.get(), circleUnderPlayerLighter.get()}) {
        if (ring != nullptr) {
            ring->useWorldSpace = false;
            ring->setPositions(points);
        }
    }
}

}  // namespace orders
