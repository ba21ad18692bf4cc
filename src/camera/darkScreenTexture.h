#pragma once
// The image of a screen overlay: puts textures into the layer slots of its material.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Material.h"

namespace camera {

/// Sits on the overlay image. Its two calls are entry points for the scene (buttons,
/// other components); no game code calls them.
class darkScreenTexture : public engine::Component {
public:
    /// The material of the image on the same object, taken when the component is created
    /// (add the image first).
    std::shared_ptr<engine::Material> mat;
    /// The mask image (a file of the data folder) that applyToShader puts in.
    std::string textureMask;

    /// Puts `tx` into the slot "_ThirdLayer" when `mainTexture`, else "_SecondLayer", and
    /// logs "adding texture _ThirdLayer <id>" or "adding texture _SecondLayer<id>" with the
    /// slot's property id.
    void addTextureToShader(std::shared_ptr<engine::RenderTexture> tx, bool mainTexture);
    /// Logs "applyToShader" and puts `textureMask` into the slot "_SecondLayer".
    void applyToShader();

protected:
    void awake() override;
};

}  // namespace camera
