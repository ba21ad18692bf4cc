#pragma once
// The mini-map's camera: hangs above the current squad member, looking down.

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {
class InGameManager;
}  // namespace game

namespace camera {

/// Keeps its object `cameraYPostion` above the current member; it never turns, so the
/// scene sets the downward look. Stays where it is while there is no current member.
class miniMapCamera : public engine::Component {
public:
    /// Height above the member, in units.
    float cameraYPostion = 7.0f;
    /// The hub, taken before the first frame.
    game::InGameManager* igm = nullptr;
    /// The camera on the same object, taken before the first frame.
    engine::Handle<engine::Camera> m_cam;

protected:
    void start() override;
    void update() override;
};

}  // namespace camera
