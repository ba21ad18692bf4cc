#include "mechanisms/LaserCloser.h"

#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"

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
    if (!targetRenderer || !targetRenderer->material()) {
        return;
    }
    if (targetRenderer->material() != lampMaterial_) {
        lampMaterial_ = std::make_shared<engine::Material>(*targetRenderer->material());
        targetRenderer->setMaterial(lampMaterial_);
    }
    // Green while the gate is open, red while its beams are on.
    const float x = clorSet ? 1.0f : 0.1f;
    lampMaterial_->setColor("_BaseColor",
                            isOn ? engine::Vec4(0.0f, x, 0.0f, x) : engine::Vec4(x, 0.0f, 0.0f, x));
}

}  // namespace mechanisms
