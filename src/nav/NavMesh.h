#pragma once
// A navigation mesh built with Recast from world-space triangles, and route queries on
// it with Detour. Plain data: the `NavGraph` component gathers the level's triangles.

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "nav/NavSettings.h"

namespace nav {

/// A route, or why there is none.
struct Route {
    bool found = false;
    std::string error;
    std::vector<engine::Vec3> waypoints;
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds from triangles (three indices per triangle into `vertices`), replacing any
    /// earlier mesh. False with `error` set when nothing walkable came of them.
    bool build(const std::vector<engine::Vec3>& vertices, const std::vector<int>& indices,
               const NavSettings& settings, std::string* error = nullptr);
    bool built() const;

    /// The straight route from `start` to `destination`. Each end is first snapped onto
    /// the mesh: to the surface under it, else to the nearest surface within a small box.
    Route findRoute(engine::Vec3 start, engine::Vec3 destination);
    /// The walkable point a position snaps to; false when none is near.
    bool snap(engine::Vec3 position, engine::Vec3* onMesh) const;

    int tileCount() const;
    int polygonCount() const;
    /// The mesh's surface as triangles, three points each (for drawing it).
    std::vector<engine::Vec3> surfaceTriangles() const;
    /// Each polygon's outline as pairs of points (for drawing it).
    std::vector<engine::Vec3> polygonEdges() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nav
