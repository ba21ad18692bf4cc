/*
 * Collects the scene's static triangles, builds the navigation mesh from them, and records how
 * long that took and whether it worked.
 */
#include "nav/NavGraph.h"

#include <chrono>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/World.h"

namespace nav {

bool NavGraph::scan() {
    const auto begin = std::chrono::steady_clock::now();
    std::vector<engine::Vec3> vertices;
    std::vector<int> indices;
    world().physics().staticTriangles(walkableLayers, vertices, indices);
    scanError_.clear();
    const bool ok = mesh_.build(vertices, indices, settings, &scanError_);
    // Taken before the result is checked, so a failed scan is timed too; collecting the triangles
    // is included.
    lastScanSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (!ok) {
        engine::debugLog("navigation mesh not built: " + scanError_);
        return false;
    }
    // Counted after the failure return, so a failed scan does not look like a new mesh to draw.
    ++scans_;
    engine::debugLog("navigation mesh: " + std::to_string(mesh_.polygonCount()) + " polygons in " +
                     std::to_string(mesh_.tileCount()) + " tiles");
    return true;
}

}  // namespace nav
