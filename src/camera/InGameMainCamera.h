#pragma once
// The planning camera: follows the squad member selected for orders and scrolls with the
// screen edges.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace camera {

/// Glides after its target's object, kept `offsetPos` from it. A screen-edge scroll takes
/// over from the target, and the camera then stays where it was scrolled to until
/// followHumain gives it a target again. It never turns; the cameras of `otherCamera`
/// are kept on its position and rotation.
class InGameMainCamera : public engine::Component {
public:
    /// The object whose transform it follows; none to stay put.
    engine::Handle<engine::GameObject> target;
    /// From the target to where the camera sits.
    engine::Vec3 offsetPos{0.0f};
    /// How fast it closes in: the share of the remaining way it covers per second (all of
    /// it in a frame at most).
    float moveSpeed = 5.0f;
    /// Scroll speed in units per second, at most one unit a frame.
    float scrollMoveSpeed = 10.0f;
    /// Views drawn from the same place (an overlay camera), moved along with it.
    std::vector<engine::Handle<engine::GameObject>> otherCamera;
    /// Scrolled away from the target.
    bool followScreenScroll = false;
    /// Where it heads for this frame while following.
    engine::Vec3 targetPos{0.0f};
    /// The hub's screen-edge scroll direction of this frame.
    engine::Vec3 cameraScreenScroll{0.0f};

    /// Starts following `t` and leaves the scroll; called by the hub's playerSelected.
    virtual void followHumain(engine::Transform& t);

protected:
    /// Registers as the hub's planning camera.
    void awake() override;
    void update() override;

private:
    void moveOtherCameras();
};

}  // namespace camera
