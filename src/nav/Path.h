#pragma once
// A path request's result: pending until the service completes it on a later frame,
// then done, with either waypoints or an error text.

#include <string>
#include <vector>

#include "engine/Math.h"

namespace nav {

class Path {
public:
    Path(engine::Vec3 start, engine::Vec3 destination) : start_(start), destination_(destination) {}

    engine::Vec3 start() const { return start_; }
    engine::Vec3 destination() const { return destination_; }

    bool isDone() const { return done_; }
    /// Set when the route could not be found; `errorText` says why. A failed path has no
    /// waypoints: a route that stops short of the destination is a failure, never a
    /// partial success.
    bool hasError() const { return !error_.empty(); }
    const std::string& errorText() const { return error_; }
    /// World positions from near the start to the destination, on the walkable surface.
    const std::vector<engine::Vec3>& waypoints() const { return waypoints_; }

    /// The service's side.
    void succeed(std::vector<engine::Vec3> waypoints) {
        waypoints_ = std::move(waypoints);
        done_ = true;
    }
    void fail(std::string error) {
        error_ = std::move(error);
        done_ = true;
    }

private:
    engine::Vec3 start_;
    engine::Vec3 destination_;
    bool done_ = false;
    std::string error_;
    std::vector<engine::Vec3> waypoints_;
};

}  // namespace nav
