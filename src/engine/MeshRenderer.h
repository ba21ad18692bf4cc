#pragma once
// Draws a mesh with a material at its object's transform.

#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    /// Casts no shadow and takes no fog when false (UI-like world markers).
    bool receiveFog = true;

    const std::shared_ptr<Material>& material() const { return material_; }
    /// Gives the renderer another material; the first one it ever had stays known as its
    /// own, for `restoreMaterial`.
    void setMaterial(std::shared_ptr<Material> m);
    /// Back to the material the renderer was given first.
    void restoreMaterial() { material_ = original_; }
    const std::shared_ptr<Material>& originalMaterial() const { return original_; }

private:
    std::shared_ptr<Material> material_;
    std::shared_ptr<Material> original_;
};

}  // namespace engine
