#pragma once
// The blinking lamp of a floor switch and of a laser gate's wall panel: green while what
// it tells of is on (a switch's platforms driven, a gate open), red otherwise, bright and
// dim by turns.

#include <memory>

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace mechanisms {

/// Gives `lamp` a material of its own the first time (kept in `own`, so other objects that
/// shared the material keep their colour) and sets its "_BaseColor" to green or red,
/// bright or dim. Does nothing for a lamp without a renderer or material.
void showSwitchLamp(engine::MeshRenderer* lamp, std::shared_ptr<engine::Material>& own, bool green,
                    bool bright);

}  // namespace mechanisms
