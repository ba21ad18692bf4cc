#include "engine/MeshRenderer.h"

namespace engine {

void MeshRenderer::awake() {
    if (isStatic) {
        fileAs(Kind::StaticMesh);
    }
    Drawable::awake();
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> m) {
    if (!original_) {
        original_ = m;
    }
    material_ = std::move(m);
}

}  // namespace engine
