#include "mechanisms/LaserCloser.h"

#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "mechanisms/SwitchLamp.h"

namespace mechanisms {

void LaserCloser::start() {
    lastBlinkg = static_cast<float>(world().time().fixedTime());
}

void LaserCloser::update() {
    const auto now = static_cast<float>(world().time().fixedTime());
    if (now - lastBlinkg < blinkTime) {
        return;
    }
    lastBlinkg = now;
    clorSet = !clorSet;
    // Green while the gate is open, red while its beams are on.
    showSwitchLamp(targetRenderer.get(), lampMaterial_, isOn, clorSet);
}

}  // namespace mechanisms
