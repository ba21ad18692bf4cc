/*
 * Answers queued route requests in arrival order once the graph's scan has either succeeded or
 * failed. Each request leaves the queue, its shared path is completed and listed as recent, and
 * only then does its callback run.
 */
#include "nav/PathRequester.h"

#include "engine/World.h"

namespace nav {

std::shared_ptr<Path> PathRequester::startPath(engine::Vec3 start, engine::Vec3 destination,
                                               Callback callback) {
    auto path = std::make_shared<Path>(start, destination);
    // Frame stamps never fall along the queue, so update() need only test the front one.
    pending_.push_back({path, std::move(callback), world().time().frame()});
    return path;
}

void PathRequester::update() {
    if (!graph || (!graph->isScanned() && graph->scanError().empty())) {
        return;
    }
    const std::int64_t frame = world().time().frame();
    // A callback may start new requests; those wait for the next frame.
    while (!pending_.empty() && pending_.front().frame < frame) {
        // Taken off the queue before the callback runs, because startPath() may push onto it
        // meanwhile.
        Pending request = std::move(pending_.front());
        pending_.pop_front();
        Route route = graph->isScanned() ? graph->mesh().findRoute(request.path->start(),
                                                                   request.path->destination())
                                         : Route{false, graph->scanError(), {}};
        if (route.found) {
            request.path->succeed(std::move(route.waypoints));
        } else {
            request.path->fail(std::move(route.error));
        }
        recent_.push_back(request.path);
        while (static_cast<int>(recent_.size()) > keepRecent) {
            recent_.pop_front();
        }
        ++finished_;
        if (request.callback) {
            request.callback(request.path);
        }
        // A callback can disable this component; the remaining requests then stay queued.
        if (!isActiveAndEnabled()) {
            return;
        }
    }
}

}  // namespace nav
