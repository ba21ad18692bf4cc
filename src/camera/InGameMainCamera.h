#pragma once
// The planning camera: follows the squad member selected for orders and scrolls with the
// screen edges.

#include "engine/Component.h"
#include "engine/Transform.h"

namespace camera {

class InGameMainCamera : public engine::Component {
public:
    /// Starts following `t`; called by the hub's playerSelected.
    virtual void followHumain(engine::Transform& /*t*/) {
        // filled in with the camera rig: takes `t` as its target and leaves scroll mode
    }
};

}  // namespace camera
