#pragma once
// A squad member of the planning scene. The player plans its orders (walks along computed
// routes, crouch, stand, look, stop) into its order list; while it executes (Go), the
// front order runs each frame until done, one after another, until a stop order or the
// Stop button pauses it. It also shows its planned route and its selection ring.

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "orders/DataStruct.h"
#include "orders/HumainType.h"
#include "orders/Task.h"
#include "orders/WalkTask.h"
#include "orders/mouvement.h"

namespace orders {

class Humain : public engine::Component {
public:
    // [SECTION] Orders --------------------------------------------------------------------

    /// The order list; the front one executes.
    std::deque<std::shared_ptr<Task>> ActionsToDo;
    /// The walk being planned: its route is asked for and drawn, but it is not yet in the
    /// list (AddWalkAction puts it there).
    std::shared_ptr<WalkTask> targetWalkTask;
    /// The member runs its orders (Go); cleared by the Stop button or a StopTask.
    bool executeAction = false;
    bool isCrouching = false;
    /// Once a look order has run, the member faces watchPoint every frame for good.
    engine::Vec3 watchPoint{0.0f};
    bool watchPointFlag = false;
    /// The route lines must be rebuilt at the next frame step.
    bool needToRecalculatePath = false;
    HumainType humainType = HumainType::swat;
    /// Walking speed of walk orders, units/s.
    float speedWalk = 3.0f;

    // [SECTION] Scene references ----------------------------------------------------------

    /// The point at the member's feet for route starts and arrival; without one the
    /// member's own position stands for it.
    engine::Handle<engine::GameObject> feetForPathing;
    /// The member's walker, taken before the first frame (added when the object has none).
    engine::Handle<mouvement> mouve;
    /// Receives the posture flags "walk-rifle", "walk-rifle-crouch", "idle-rifle-crouch".
    engine::Handle<engine::Animator> anim;
    /// The posture flag currently set; "" for none.
    std::string lastAnimationString;
    /// The planned route, drawn twice with the same world points (two looks).
    engine::Handle<engine::LineRenderer> lineRender;
    engine::Handle<engine::LineRenderer> lineRenderLighter;
    /// The selection ring, drawn twice with the same points in the ring's local x-y plane.
    engine::Handle<engine::LineRenderer> circleUnderPlayer;
    engine::Handle<engine::LineRenderer> circleUnderPlayerLighter;
    int segmentsSelectPlayer = 5;
    float xSelectPlayerRadius = 2.0f;  // units
    float ySelectPlayerRadius = 2.0f;  // units
    /// Waypoint display records; no order reads them.
    std::vector<DataStruct::WayPointInfo> pathingInfo;

    // [SECTION] Planning ------------------------------------------------------------------

    /// Plans a walk to `DestPoint` and asks for its route at once. It starts where the last
    /// walk of the list ends, or at the feet (height 0.005) when the list has none; it
    /// replaces an earlier plan that was not queued. When the scene has a
    /// SceneObjectCreator, a waypoint handle marks `DestPoint` until the walk is replaced
    /// or has been walked.
    void AddWayPoint(engine::Vec3 DestPoint);
    // The game hub's order relays call these on its current planning member.
    /// Queues the planned walk; nothing when none is planned, nor when its route has come
    /// back with none (logged; the plan stays, its end marked "No route"). A walk queued
    /// before its route came leaves the list once the route turns out to be none.
    virtual void AddWalkAction();
    virtual void addCrouchTask();
    virtual void addStandTask();
    virtual void addStopTask();
    /// Queues a look at the hub's last map click; nothing before any click.
    virtual void addLookTask();
    void enableActions(bool flag) { executeAction = flag; }
    void makeSwat() { humainType = HumainType::swat; }
    void makeKidnapper() { humainType = HumainType::kidnapper; }
    /// Appends an empty display record; the point is not kept.
    void addWayPointInfo(engine::Vec3 point);
    // Selection and waypoint display show nothing of their own.
    void selected() {}
    void deSelect() {}
    void ShowPathingInfo() {}
    void HidePathinginfo() {}

    /// World position of feetForPathing, or of the member when it has none.
    engine::Vec3 feetPosition() const;

protected:
    void start() override;
    /// Execution, posture flags, route lines, then the look-at.
    void update() override;

private:
    void executeActions();
    void dropWalksWithoutRoute();
    /// Each waypoint handle shows whether its walk has a route.
    void showRouteEnds();
    void updatePostureFlags();
    void updatePathDisplay();
    void drawSelectionRing();
    void placeWayPointHandle(const std::shared_ptr<WalkTask>& walk);
    /// Destroys the handle of `walk` and those of walks no longer alive.
    void dropWayPointHandle(const Task* walk);

    // The waypoint handle of each planned or queued walk that has one.
    std::vector<std::pair<std::weak_ptr<Task>, engine::Handle<engine::GameObject>>>
        wayPointHandles_;
};

}  // namespace orders
