/*
 * Paints a blinking lamp through a material private to it.
 */
#include "mechanisms/SwitchLamp.h"

#include "engine/Material.h"
#include "engine/MeshRenderer.h"

namespace mechanisms {

void showSwitchLamp(engine::MeshRenderer* lamp, std::shared_ptr<engine::Material>& own, bool green,
                    bool bright) {
    if (lamp == nullptr || !lamp->material()) {
        return;
    }
    // Also true when the lamp has since been given another material, which is then copied in turn.
    if (lamp->material() != own) {
        own = std::make_shared<engine::Material>(*lamp->material());
        lamp->setMaterial(own);
    }
    const float x = bright ? 1.0f : 0.1f;
    own->setColor("_BaseColor",
                  green ? engine::Vec4(0.0f, x, 0.0f, x) : engine::Vec4(x, 0.0f, 0.0f, x));
}

}  // namespace mechanisms
