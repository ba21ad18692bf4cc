/*
 * Turns a camera's transform and lens fields into matrices, converts between window pixels and
 * world space, and picks the camera for the screen. The two pixel conversions work from position,
 * rotation and field of view without the matrices, so a change to the projection must be repeated
 * in both. Nothing is cached between calls.
 */
#include "engine/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/World.h"

namespace engine {

Mat4 Camera::viewMatrix() const {
    // Rotation and translation only: a scaled camera object must not squash the view.
    const Transform& t = gameObject().transform();
    const Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    // The world's axes are left-handed (+z forward); the LH projection keeps +x to the
    // right and +y up on screen.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClip,
                                 farClip);
}

Ray Camera::screenPointToRay(Vec2 pixel, int width, int height) const {
    const float w = static_cast<float>(width > 0 ? width : 1);
    const float h = static_cast<float>(height > 0 ? height : 1);
    const float x = 2.0f * pixel.x / w - 1.0f;
    // Flipped, as pixel rows count downwards: in an 800 x 600 view, pixel (400, 0) gives x = 0, y
    // = 1.
    const float y = 1.0f - 2.0f * pixel.y / h;
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec3 local(x * tanHalf * (w / h), y * tanHalf, 1.0f);
    const Transform& t = gameObject().transform();
    return {t.position(), glm::normalize(t.rotation() * local)};
}

Vec3 Camera::worldToScreenPoint(Vec3 world, int width, int height) const {
    const Vec3 local = glm::inverse(gameObject().transform().rotation()) *
                       (world - gameObject().transform().position());
    // At or behind the camera's plane the division below would blow up or mirror the point, so x
    // and y are just 0; check z before using them.
    if (local.z <= 1e-6f) {
        return {0.0f, 0.0f, local.z};
    }
    const float w = static_cast<float>(width > 0 ? width : 1);
    const float h = static_cast<float>(height > 0 ? height : 1);
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float x = local.x / (local.z * tanHalf * (w / h));
    const float y = local.y / (local.z * tanHalf);
    return {(x + 1.0f) * 0.5f * w, (1.0f - y) * 0.5f * h, local.z};
}

Camera* Camera::main(const World& world) {
    Camera* best = nullptr;
    for (Drawable* d : world.drawables(Drawable::Kind::Camera)) {
        if (!d->isActiveAndEnabled()) {
            continue;
        }
        auto* c = static_cast<Camera*>(d);
        // On equal depth the strict comparison keeps the camera listed first.
        if (!c->targetTexture && (best == nullptr || c->depth > best->depth)) {
            best = c;
        }
    }
    return best;
}

}  // namespace engine
