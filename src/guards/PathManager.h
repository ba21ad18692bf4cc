#pragma once
// Builds the path-finding graph once, at the first frame step in which the level's game
// has started: by then every block and ramp exists. A scan that finds no walkable ground
// is not tried again; the service then fails every route request with the scan's reason.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "nav/NavGraph.h"

namespace guards {

class PathManager : public engine::Component {
public:
    /// Carries the service with its graph settings (designer-set); may stay inactive in
    /// the scene until the level is built.
    engine::Handle<engine::GameObject> pathfinderHolder;
    /// The service's graph, once its one scan has run (whether or not it built a mesh).
    engine::Handle<nav::NavGraph> pt;
    int frames = 0;  // not used

protected:
    void update() override;

private:
    bool reportedNoHolder_ = false;
};

}  // namespace guards
