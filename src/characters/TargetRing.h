#pragma once
// The ring on the floor round the guard a press of fire would hit now: the current
// member's blow or shot lands only from close to the guard's line, and the ring says so
// before the press, so a takedown no longer misses silently.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace characters {

/// Sits on the level's one ring object, drawn by a mesh renderer on the same object. In
/// every GUI pass it asks the current member's inputPlayer::fireAim() and, when a guard
/// would be struck, stands the ring at that guard's feet and shows it; otherwise it hides
/// the ring. Only presents: it changes nothing the game reads.
class TargetRing : public engine::Component {
public:
    /// The ring's mesh renderer, enabled while it marks a guard. Set in the template.
    engine::Handle<engine::MeshRenderer> ring;
    /// Units above the guard's feet, clear of the floor.
    float lift = 0.04f;

protected:
    void onGui() override;
};

}  // namespace characters
