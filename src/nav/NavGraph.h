#pragma once
// The path-finding service's main component: its build settings and the navigation mesh
// it scans from the scene's static walkable geometry.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Layers.h"
#include "nav/NavMesh.h"
#include "nav/NavSettings.h"

namespace nav {

class NavGraph : public engine::Component {
public:
    NavGraph() { skipFrameHooks(); }

    NavSettings settings;
    /// The layers whose solid, non-moving colliders are ground or walls. Characters,
    /// triggers and bodies that move are never part of the mesh, whatever their layer.
    engine::LayerMask walkableLayers = engine::Layers::mask({"Block", "Walkable"});

    /// Builds the mesh from the colliders present now, replacing an earlier one. False,
    /// with a log line saying why, when nothing walkable was found; the graph then has no
    /// mesh and scanError says why.
    bool scan();
    bool isScanned() const { return mesh_.built(); }
    /// Why the last scan failed ("no walkable ground in the geometry", ...); empty before
    /// any scan and after one that built a mesh.
    const std::string& scanError() const { return scanError_; }
    /// Counts scans that built a mesh, so a drawing of it knows when to refresh.
    std::uint64_t scanCount() const { return scans_; }
    /// Seconds the last scan took (wall clock; for the log and benchmarks only).
    double lastScanSeconds() const { return lastScanSeconds_; }

    NavMesh& mesh() { return mesh_; }
    const NavMesh& mesh() const { return mesh_; }

private:
    NavMesh mesh_;
    std::string scanError_;
    std::uint64_t scans_ = 0;
    double lastScanSeconds_ = 0.0;
};

}  // namespace nav
