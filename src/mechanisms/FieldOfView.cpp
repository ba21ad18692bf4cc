/*
 * Keeps a flat fan mesh trailing an eye point and recuts it from raycasts every frame. The mesh is
 * made once before the first frame and shared with a renderer; each update moves the object first,
 * then refills that same mesh in place. While the eye point or the mesh is missing, a frame
 * changes nothing.
 */
#include "mechanisms/FieldOfView.h"

#include <cstdint>

#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/SmoothDamp.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace mechanisms {

engine::Vec3 FieldOfView::rayDirection(float angle) {
    return engine::angleAxis(angle, engine::kUp) * engine::kRight;
}

void FieldOfView::start() {
    mesh = std::make_shared<engine::Mesh>();
    mesh->name = "fieldOfView";
    if (auto* renderer = getComponentInChildren<engine::MeshRenderer>(true)) {
        renderer->mesh = mesh;
    } else {
        engine::debugLog("FieldOfView: no MeshRenderer to show the fan on " + gameObject().name());
    }
    if (!playerToFollowViewPoint) {
        engine::debugLog("FieldOfView: no view point to follow on " + gameObject().name());
    }
}

void FieldOfView::update() {
    const engine::GameObject* eye = playerToFollowViewPoint.get();
    if (eye == nullptr || !mesh) {
        return;
    }
    follow(eye->transform());
    rebuildFan(eye->transform());
}

void FieldOfView::follow(const engine::Transform& eye) {
    engine::Transform& self = transform();
    engine::Vec3 p = engine::smoothDamp(self.position(), eye.position(), followVelocity, smoothTime,
                                        world().time().deltaTime());
    // The fan lies on the ground whatever the height of the eyes.
    p.y = 0.0f;
    self.setPosition(p);
}

void FieldOfView::rebuildFan(const engine::Transform& eye) {
    mesh->positions.assign(1, meshOrigin);
    mesh->indices.clear();
    if (rayCount >= 1) {
        // Reached only with rayCount of 1 or more, so the division never meets zero.
        angleIcrease = fov / static_cast<float>(rayCount);
        const engine::Vec3 from = eye.position();
        // With the default settings and an eye yaw of 0 this is 90 + 0 - 45 = 45, and the rays
        // leave at 45, 90 and 135 degrees.
        const float first = correctionAngle + eye.eulerAngles().y - fov / 2.0f;
        const engine::LayerMask mask = engine::Layers::mask({"Default"});
        engine::Physics& physics = world().physics();
        for (int k = 0; k <= rayCount; ++k) {
            const engine::Vec3 direction =
                rayDirection(first + static_cast<float>(k) * angleIcrease);
            engine::RaycastHit hit;
            const float d = physics.raycast(from, direction, viewDistance, mask, &hit)
                                ? hit.distance
                                : viewDistance;
            mesh->positions.emplace_back(direction.x * d, 0.0f, direction.z * d);
        }
        // Two sectors give vertices 0 to 3 and the triangles (0, 1, 2) and (0, 2, 3); neighbours
        // share the ray end between them.
        for (std::uint32_t k = 1; k <= static_cast<std::uint32_t>(rayCount); ++k) {
            mesh->indices.insert(mesh->indices.end(), {0u, k, k + 1});
        }
    }
    // Sized from positions, so this has to follow the last vertex added.
    mesh->normals.assign(mesh->positions.size(), engine::kUp);
    mesh->uvs.assign(mesh->positions.size(), engine::Vec2(0.0f));
    mesh->touch();
}

}  // namespace mechanisms
