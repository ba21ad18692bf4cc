#include "nav/NavGraph.h"

#include <chrono>
#include <cstdio>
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
    std::string error;
    const bool ok = mesh_.build(vertices, indices, settings, &error);
    lastScanSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (!ok) {
        engine::debugLog("navigation mesh not built: " + error);
        return false;
    }
    ++scans_;
    char line[128];
    std::snprintf(line, sizeof line, "navigation mesh: %d polygons in %d tiles",
                  mesh_.polygonCount(), mesh_.tileCount());
    engine::debugLog(line);
    return true;
}

}  // namespace nav
