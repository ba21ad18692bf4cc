#pragma once
// The pieces of the security camera: the post it stands on, the head that sweeps with its
// lamp, and the vision cone under the head with the mark its rays leave on the floor.

#include "engine/GameObject.h"
#include "engine/Template.h"

namespace templates {

/// A short post standing on the top of the wall block below the camera's cell.
void addCameraMount(engine::GameObject& root);
/// The child "Head" of `root`, carrying the SecurityCamera, its body, lens and lamp, and the
/// vision cone looking down at the floor ahead.
engine::GameObject& addCameraHead(engine::GameObject& root);
/// The floor mark of a vision cone's ray: a soft flat square on its first child.
engine::Template coneMarkTemplate();

}  // namespace templates
