#pragma once
// The level's one queue of route requests: guards' chases, noises and ways back and the
// squad's walk orders. Requests go to the path-finding service strictly one at a time,
// first in, first out; each completion handler frees the queue with `removePath`.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "nav/PathRequester.h"

namespace guards {

class PathCalculator : public engine::Component {
public:
    using Callback = nav::PathRequester::Callback;

    /// One queued request. Only the head ever runs.
    struct FindPathTask {
        Callback callback;
        engine::Vec3 point1{0.0f};  // start, world position
        engine::Vec3 point2{0.0f};  // destination, world position
        std::shared_ptr<nav::Path> path;
        bool isRunning = false;
    };

    std::vector<FindPathTask> findPathTasks;
    /// The service's requester on this object; looked up before the first frame.
    engine::Handle<nav::PathRequester> pathRequester;
    /// Diagnostics, refreshed every frame step.
    int tasksCount = 0;
    bool currentTaskStat = false;

    /// The queue of `world`: the one made last in that world, or null before one exists
    /// or once it is gone. Each world has its own; a component asks its own world.
    static PathCalculator* GetInstance(const engine::World& world);

    /// Queues a route from `point1` to `point2`; the result arrives only through
    /// `callback`, which must end by calling `removePath`. Nothing is merged or cancelled.
    void GetPath(Callback callback, engine::Vec3 point1, engine::Vec3 point2);
    /// Removes the head request, whichever path is passed: only the head can have finished.
    void removePath(const std::shared_ptr<nav::Path>& path);
    /// Starts the head request unless it is already running; at most one per frame.
    void doPathTasks();

protected:
    void awake() override;
    void start() override;
    void update() override { doPathTasks(); }

private:
    // The world's note of which queue is the level's; the handle turns false with it.
    struct Instance {
        explicit Instance(engine::World& /*world*/) {}
        engine::Handle<PathCalculator> m_PathCalculator;
    };

    bool reportedNoRequester_ = false;
};

}  // namespace guards
