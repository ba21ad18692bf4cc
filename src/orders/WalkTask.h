#pragma once
// A walk order: a route from its start to its destination, asked of the level's route
// queue as soon as the order is made (when it is planned, not when it runs), then walked
// waypoint by waypoint.

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "nav/Path.h"
#include "orders/Task.h"

namespace orders {

class WalkTask : public Task {
public:
    /// Requests the route at once; see findPath.
    WalkTask(Humain& h, engine::Vec3 DestinationPoint, engine::Vec3 StartPoint);

    /// Where the walk ends and where the route search starts, world positions.
    engine::Vec3 destPoint;
    engine::Vec3 startPoint;
    /// The route's waypoints, filled when it arrives.
    std::vector<engine::Vec3> patrolWayPoints;
    /// A route request is outstanding.
    bool pathCalculating = false;
    /// The route request has been answered, successfully or not.
    bool pathCalculated = false;
    /// The waypoint being walked to.
    int currentPatroleIndex = 0;
    /// Arrival distance, units.
    float min_Distance_Arrivale_Patrole_Point = 0.15f;
    /// The task may move its member.
    bool canPatrol = true;
    /// Why the route request brought no route (the service's reason); empty while it is
    /// outstanding and once a route has come.
    std::string routeError;

    /// The route request has been answered and there is no way to the destination: the
    /// destination is unreachable, or the start is walled in. A route of no waypoints (the
    /// member already stands there) is not this.
    bool noRoute() const { return pathCalculated && !routeError.empty(); }

    /// One frame of the walk: waits for the route, walks to the current waypoint, and on
    /// arrival moves on to the next one in the following frame. Done once every waypoint
    /// is reached, or at once when the route brought none.
    void update() override;
    TaskTypes type() const override { return TaskTypes::Walk; }

    /// Queues a route from startPoint to destPoint with processPathDone as its handler.
    /// Nothing is asked for a cancelled walk, nor while there is no route queue.
    void findPath();
    /// The route queue's answer: fills patrolWayPoints from a good route, logs a bad one,
    /// and always frees the queue.
    void processPathDone(const std::shared_ptr<nav::Path>& path);

    /// How far `currentPoint` is from the feet for arrival: the horizontal distance when
    /// within 0.15 on x and z and 0.5 on y, else the full 3D distance.
    static float getDistanceToCurrentPoint(engine::Vec3 currentPoint,
                                           engine::Vec3 currentFeetPosition);

private:
    /// One frame of walking by the member's walker.
    void move(float speed, engine::Vec3 facing);

    bool reportedNoQueue_ = false;
};

}  // namespace orders
