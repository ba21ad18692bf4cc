#pragma once
// The wall panel beside a laser gate. A squad member standing in its trigger volume records
// it; the control panel's laser button then switches the panel's gate back on. Its lamp
// blinks green while the gate is off and red while it is on.

#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace mechanisms {

class LaserGateOpener;

class LaserCloser : public engine::Component {
public:
    /// The gate's beams are switched off.
    bool isOn = false;
    /// The panel's lamp; may be unset.
    engine::Handle<engine::MeshRenderer> targetRenderer;
    /// When the lamp last changed (engine fixed time, s).
    float lastBlinkg = 0.0f;
    /// Time between lamp changes, s.
    float blinkTime = 0.25f;
    /// The lamp's phase: true while bright.
    bool clorSet = false;
    /// The gate the panel belongs to. Designer-set.
    engine::Handle<mechanisms::LaserGateOpener> LaserGateOpener;

protected:
    void start() override;
    void update() override;

private:
    /// The lamp's own copy of its material, so other objects sharing it keep their colour.
    std::shared_ptr<engine::Material> lampMaterial_;
};

}  // namespace mechanisms
