#pragma once
// A floor switch that drives the platforms of its code. A squad member standing in its
// trigger volume records it; the control panel's switch buttons act on it.

#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "mechanisms/PlatformStat.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace mechanisms {

class PlatformSwitchCtr : public engine::Component {
public:
    /// The last command given with this switch.
    PlatformStat currentStat = PlatformStat::Off;
    /// The code of the platforms this switch drives.
    int switchCode = 1;
    /// A command other than Off was the last one; refreshed every frame.
    bool isOn = false;
    /// The lamp that blinks green while on and red while off; may be unset.
    engine::Handle<engine::MeshRenderer> targetRenderer;
    /// When the lamp last changed (engine fixed time, s).
    float lastBlinkg = 0.0f;
    /// Time between lamp changes, s.
    float blinkTime = 0.5f;
    /// The lamp's phase: true while bright.
    bool clorSet = false;

    /// Records `value` and passes it to every platform of switchCode: Off stops them at
    /// once, the others are served at each platform's next frame step. Logs "we found"
    /// with the number of platforms.
    void setSwitchStat(PlatformStat value);

protected:
    void start() override;
    void update() override;

private:
    /// The lamp's own copy of its material, so other objects sharing it keep their colour.
    std::shared_ptr<engine::Material> lampMaterial_;
};

}  // namespace mechanisms
