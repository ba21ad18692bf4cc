#pragma once
// Draws a mesh with a material at its object's transform.

#include <memory>

#include "engine/Drawable.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace engine {

class MeshRenderer : public Drawable {
public:
    MeshRenderer() : Drawable(Kind::Mesh) {}
    std::shared_ptr<const Mesh> mesh;
    /// Takes no fog when false (markers that must read from afar).
    bool receiveFog = true;
    /// Stays where it was placed (a level's face pieces): drawn from merged batches that
    /// are rebuilt only when one of their renderers changes (moved, swapped, shown or
    /// hidden). Set before the renderer wakes.
    bool isStatic = false;

    const std::shared_ptr<Material>& material() const { return material_; }
    /// Gives the renderer another material; the first one it ever had stays known as its
    /// own, for `restoreMaterial`.
    void setMaterial(std::shared_ptr<Material> m);
    /// Back to the material the renderer was given first.
    void restoreMaterial();
    const std::shared_ptr<Material>& originalMaterial() const { return original_; }

protected:
    void awake() override;

private:
    void lookChanged();  // tells the world, whose renderer caches still renderers' looks
    std::shared_ptr<Material> material_;
    std::shared_ptr<Material> original_;
};

}  // namespace engine
