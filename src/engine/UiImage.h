#pragma once
// A filled rectangle of the UI canvas: a panel, a backdrop, an icon.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"

namespace engine {

/// Fills its element's rectangle with a colour, with rounded corners if asked.
class UiImage : public Component {
public:
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Name of a texture drawn tinted by `color`; empty draws the colour alone.
    std::string texture;
    /// What a camera renders into (a mini-map); shown tinted by `color` once drawn.
    std::shared_ptr<RenderTexture> renderTexture;
    /// The image's material, for screen overlays built from render textures: its main
    /// texture, when set, is what the image shows; its other slots are the overlay's own.
    std::shared_ptr<Material> material;
    float cornerRadius = 0.0f;  ///< reference px
    /// Takes the pointer: a click on the image goes neither to the elements below it nor
    /// to the map (see pointerOverUi).
    bool blocksPointer = true;
};

}  // namespace engine
