#pragma once
// A guard. For now only what the game hub calls; patrol, perception, orders and
// presentation are added here and in the guard's other sources.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "guards/LaserSoldiersColor.h"

namespace nav {
class Path;
}

namespace guards {

class EvilGard : public engine::Component {
public:
    /// The uniform's colour; the level loader sets it from the level file.
    LaserSoldiersColor soldiersColor = LaserSoldiersColor::Green;
    /// The id of the patrol path this guard walks; the loader sets it when the file names one.
    std::string mapPathId;

    // [SECTION] Routes ----------------------------------------------------------------------

    /// The waypoints being followed (chase, noise, way back); the first is the next one.
    std::vector<engine::Vec3> subPathsToPlayer;
    /// A request of this guard is queued or running.
    bool pathCalculating = false;
    /// A result has arrived and not yet been used.
    bool pathCalculated = false;
    /// Engine fixed time of the last request or completion, seconds.
    float lastTimePathCalculated = 0.0f;
    /// Where a squad member was last seen: the chase destination.
    engine::Vec3 lastPlayerPosition{0.0f};
    /// Where a noise was last heard: the noise destination.
    engine::Vec3 lastTimeHeardPlayerPosition{0.0f};
    /// A destination changed since the last chase or noise request.
    bool lastPlayerPostionChanged = false;
    /// Where the guard last was while patrolling: the destination of the way back.
    engine::Vec3 lastPatrolPosition{0.0f};

    /// Requests a chase route to `lastPlayerPosition`, unless a request is out, a result
    /// is unused or the destination has not changed since the last request.
    void findPath();
    /// The same for the noise destination `lastTimeHeardPlayerPosition`.
    void findSoundPath();
    /// Requests the way back to `lastPatrolPosition`.
    void requestPathToLastPatrolPosition();
    /// The completion handler of every request above: takes the waypoints of a good
    /// result, logs a bad one, and frees the queue.
    void processPathDone(const std::shared_ptr<nav::Path>& path);

    /// Called by the hub's retry, last of all registries.
    virtual void gameRetry() {}  // filled in with the guard's behaviour: back to its patrol

protected:
    /// A guard registers with the game hub when it is created.
    void awake() override;
    /// Filled in with the guard's behaviour; for now it only falls onto the floor.
    void update() override;

private:
    // Queues a route from the guard's position; false (and nothing queued) without a queue.
    bool queuePath(engine::Vec3 destination);
    bool queueChasePath(engine::Vec3 destination, bool logRequest);

    float fallSpeed_ = 0.0f;
};

}  // namespace guards
