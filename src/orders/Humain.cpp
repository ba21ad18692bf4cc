#include "orders/Humain.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "orders/CrouchTask.h"
#include "orders/SceneObjectCreator.h"
#include "orders/StandTask.h"
#include "orders/StopTask.h"
#include "orders/WatchTask.h"

namespace orders {

namespace {
// A walk planned from the feet starts at this height whatever the member stands on: just
// above the ground plane of the level.
constexpr float kFeetStartHeight = 0.005f;
}  // namespace

// [SECTION] Planning ------------------------------------------------------------------------

void Humain::AddWayPoint(engine::Vec3 DestPoint) {
    // The newest queued walk, found from the back, gives the start, so that walks join end to end:
    // with walks to A and B and then a crouch queued, the new one starts at B. With no walk queued
    // it starts at the feet, at height 0.005.
    const WalkTask* lastWalk = nullptr;
    for (auto it = ActionsToDo.rbegin(); it != ActionsToDo.rend() && lastWalk == nullptr; ++it) {
        if ((*it)->type() == TaskTypes::Walk) {
            lastWalk = dynamic_cast<const WalkTask*>(it->get());
        }
    }
    engine::Vec3 start = feetPosition();
    start.y = kFeetStartHeight;
    if (lastWalk != nullptr) {
        start = lastWalk->destPoint;
    }
    if (targetWalkTask) {
        dropWayPointHandle(targetWalkTask.get());
    }
    targetWalkTask = std::make_shared<WalkTask>(*this, DestPoint, start);
    needToRecalculatePath = true;
    placeWayPointHandle(targetWalkTask);
}

void Humain::AddWalkAction() {
    if (!targetWalkTask) {
        return;
    }
    // The plan stays, so its end keeps showing "No route" until the player plans again.
    if (targetWalkTask->noRoute()) {
        engine::debugLog("Walk not queued: no route to " +
                         engine::toString(targetWalkTask->destPoint) + ": " +
                         targetWalkTask->routeError);
        return;
    }
    ActionsToDo.push_back(std::move(targetWalkTask));
    targetWalkTask = nullptr;
    needToRecalculatePath = true;
}

void Humain::addCrouchTask() {
    ActionsToDo.push_back(std::make_shared<CrouchTask>(*this));
}

void Humain::addStandTask() {
    engine::debugLog("adding stand task");
    ActionsToDo.push_back(std::make_shared<StandTask>(*this));
}

void Humain::addStopTask() {
    ActionsToDo.push_back(std::make_shared<StopTask>(*this));
}

void Humain::addLookTask() {
    const game::InGameManager* hub = game::InGameManager::GetInstance(world());
    if (!hub->isLastMapClicked) {
        return;
    }
    ActionsToDo.push_back(std::make_shared<WatchTask>(*this, hub->lastMapClicked));
}

void Humain::addWayPointInfo(engine::Vec3 /*point*/) {
    pathingInfo.emplace_back();
}

void Humain::placeWayPointHandle(const std::shared_ptr<WalkTask>& walk) {
    SceneObjectCreator* creator = SceneObjectCreator::GetInstance(world());
    if (creator == nullptr) {
        return;
    }
    if (engine::GameObject* handle = creator->CreatePalyerPathHandler(walk->destPoint)) {
        wayPointHandles_.emplace_back(walk, handle);
    }
}

void Humain::dropWayPointHandle(const Task* walk) {
    std::erase_if(wayPointHandles_, [this, walk](const auto& entry) {
        // An entry whose walk no longer exists locks to null and is removed along with the
        // requested one.
        const std::shared_ptr<Task> task = entry.first.lock();
        if (task && task.get() != walk) {
            return false;
        }
        if (engine::GameObject* handle = entry.second.get()) {
            world().destroy(*handle);
        }
        return true;
    });
}

engine::Vec3 Humain::feetPosition() const {
    const engine::GameObject* feet = feetForPathing.get();
    return feet != nullptr ? feet->transform().position() : transform().position();
}

// [SECTION] Frame step ----------------------------------------------------------------------

void Humain::start() {
    if (!feetForPathing) {
        engine::debugLog("Humain " + gameObject().name() +
                         " has no feetForPathing: its own position stands for its feet");
    }
    mouve = getComponent<mouvement>();
    if (!mouve) {
        mouve = &gameObject().addComponent<mouvement>();
    }
    drawSelectionRing();
}

void Humain::update() {
    executeActions();
    dropWalksWithoutRoute();
    updatePostureFlags();
    updatePathDisplay();
    if (watchPointFlag) {
        transform().lookAt(watchPoint, engine::kUp);
    }
}

// One order finishes per frame at most; the next starts stepping in the next frame.
void Humain::executeActions() {
    if (!executeAction || ActionsToDo.empty()) {
        return;
    }
    // This copy keeps the order alive if its own update changes the list, and keeps the pointer
    // valid for the comparison and handle removal below.
    const std::shared_ptr<Task> front = ActionsToDo.front();
    // A cancelled order would never finish; nothing in the game cancels, but it must not
    // hold up the list for good.
    if (!front->isCanceled) {
        front->update();
        if (!front->done()) {
            return;
        }
        if (front->type() == TaskTypes::Walk) {
            needToRecalculatePath = true;
        }
    }
    // The update may have emptied or rearranged the list; popping blindly could then discard an
    // order that never ran.
    if (!ActionsToDo.empty() && ActionsToDo.front() == front) {
        ActionsToDo.pop_front();
    }
    dropWayPointHandle(front.get());
    engine::debugLog("remove task");
}

// A walk queued while its route was still being computed may turn out to have none; it
// leaves the list as soon as that is known, just as Walk refuses a plan known to have none,
// so the list never holds a walk that cannot be walked. The later walks keep their order.
void Humain::dropWalksWithoutRoute() {
    for (auto it = ActionsToDo.begin(); it != ActionsToDo.end();) {
        const auto* walk =
            (*it)->type() == TaskTypes::Walk ? dynamic_cast<const WalkTask*>(it->get()) : nullptr;
        if (walk == nullptr || !walk->noRoute()) {
            ++it;
            continue;
        }
        engine::debugLog("Walk dropped: no route to " + engine::toString(walk->destPoint) + ": " +
                         walk->routeError);
        dropWayPointHandle(walk);
        it = ActionsToDo.erase(it);
        needToRecalculatePath = true;
    }
}

}  // namespace orders
