#pragma once
// The ring on the floor round the squad member the player steers: with four members of
// one shape on screen, the ring says at a glance which one the joystick moves.

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace characters {

class inputPlayer;

/// Sits on the member, with the ring as a child object. Only shows or hides the ring.
class CurrentMemberRing : public engine::Component {
public:
    /// Shown while the member is the current one and alive.
    engine::Handle<engine::GameObject> ring;

protected:
    void onGui() override;
};

}  // namespace characters
