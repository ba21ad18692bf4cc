/*
 * Swaps a mesh's material while remembering the first, telling the world of each swap once
 * attached.
 */
#include "engine/MeshRenderer.h"

#include "engine/World.h"

namespace engine {

void MeshRenderer::awake() {
    if (isStatic) {
        fileAs(Kind::StaticMesh);
    }
    Drawable::awake();
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> m) {
    // Null leaves this open, so the first non-null material becomes the original.
    if (!original_) {
        original_ = m;
    }
    material_ = std::move(m);
    lookChanged();
}

void MeshRenderer::restoreMaterial() {
    material_ = original_;
    lookChanged();
}

void MeshRenderer::lookChanged() {
    if (attached()) {
        world().drawablesChanged(kindBit(drawableKind()));
    }
}

}  // namespace engine
