#pragma once
// The path-finding service's requester: takes route requests and answers each on a later
// frame, on the frame thread, through the request's callback.

#include <deque>
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "nav/NavGraph.h"
#include "nav/Path.h"

namespace nav {

class PathRequester : public engine::Component {
public:
    using Callback = std::function<void(const std::shared_ptr<Path>&)>;

    /// The graph the routes are searched on (designer-set). Requests wait, not done,
    /// while it is missing or not yet scanned. Once its scan has failed, every request,
    /// waiting or new, fails with the scan's error text: no graph is coming.
    engine::Handle<NavGraph> graph;
    /// How many finished paths are kept for the debug view.
    int keepRecent = 6;

    /// Queues a route from `start` to `destination` and returns its path object at once;
    /// the path is completed, and `callback` called with it, in a later frame's update.
    std::shared_ptr<Path> startPath(engine::Vec3 start, engine::Vec3 destination,
                                    Callback callback);

    /// Requests started but not yet answered.
    int pendingCount() const { return static_cast<int>(pending_.size()); }
    /// The last few finished paths, oldest first.
    const std::deque<std::shared_ptr<Path>>& recentPaths() const { return recent_; }
    /// Counts finished paths, so a drawing of them knows when to refresh.
    std::uint64_t finishedCount() const { return finished_; }

protected:
    void update() override;

private:
    struct Pending {
        std::shared_ptr<Path> path;
        Callback callback;
        std::int64_t frame = 0;
    };
    std::deque<Pending> pending_;
    std::deque<std::shared_ptr<Path>> recent_;
    std::uint64_t finished_ = 0;
};

}  // namespace nav
