#include "camera/CameraTransparancyObjects.h"

#include <algorithm>

#include "characters/Player.h"
#include "characters/inputPlayer.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "game/InGameManager.h"

namespace camera {
namespace {

template <class List>
bool contains(const List& list, const engine::MeshRenderer* r) {
    return std::find(list.begin(), list.end(), r) != list.end();
}

// The ray to his feet ends on the block he stands on, which hides nothing: rays stop this
// short of their target.
constexpr float kShortOfTarget = 0.05f;

}  // namespace

void CameraTransparancyObjects::start() {
    objects.clear();
    originalMat.clear();
}

void CameraTransparancyObjects::update() {
    const engine::Handle<characters::Player> member =
        game::InGameManager::GetInstance(world())->currentPlayer();
    const double now = world().time().fixedTime();
    if (!member || now - lastTimeFade <= frequency) {
        return;
    }
    newObjects.clear();
    const engine::Vec3 p = member->transform().position();
    castAcross(p);
    if (kneeHeight > 0.0f) {
        castAcross(p + engine::Vec3(0.0f, kneeHeight, 0.0f));
    }
    castAcross(p + engine::Vec3(0.0f, 0.9f, 0.0f));
    const bool crouched = member->input != nullptr && member->input->isCrouched;
    if (!crouched) {
        castAcross(p + engine::Vec3(0.0f, 1.8f, 0.0f));
    }
    restoreUnseen();
    newObjects.clear();
    lastTimeFade = static_cast<float>(now);
}

void CameraTransparancyObjects::castAcross(engine::Vec3 target) {
    castTowards(target);
    if (bodyHalfWidth <= 0.0f) {
        return;
    }
    // Across the view on the ground plane, so both twins stand as high as the target.
    engine::Vec3 side = transform().right();
    side.y = 0.0f;
    if (glm::length(side) < 1e-4f) {
        return;
    }
    side = glm::normalize(side) * bodyHalfWidth;
    castTowards(target - side);
    castTowards(target + side);
}

void CameraTransparancyObjects::castTowards(engine::Vec3 target) {
    const engine::Vec3 from = transform().position();
    const engine::Vec3 towards = target - from;
    // The length is clamped at 0 because a target nearer than kShortOfTarget would make it
    // negative.
    const std::vector<engine::RaycastHit> hits = world().physics().raycastAll(
        from, towards, std::max(0.0f, glm::length(towards) - kShortOfTarget),
        engine::Layers::mask({"Block"}));
    castCount = static_cast<int>(hits.size());
    for (const engine::RaycastHit& hit : hits) {
        if (hit.gameObject == nullptr) {
            continue;
        }
        // A level block is drawn by its face pieces, the children of the object that
        // collides.
        if (auto* own = hit.gameObject->getComponent<engine::MeshRenderer>()) {
            hide(*own);
        }
        for (const engine::Transform* piece : hit.gameObject->transform().children()) {
            if (auto* r = piece->gameObject().getComponent<engine::MeshRenderer>()) {
                hide(*r);
            }
        }
    }
}

void CameraTransparancyObjects::hide(engine::MeshRenderer& renderer) {
    // With no transparantMaterial newObjects stays empty, so the next restoreUnseen gives back
    // whatever was still hidden.
    if (!transparantMaterial || contains(newObjects, &renderer)) {
        return;
    }
    newObjects.emplace_back(&renderer);
    // Already see-through from an earlier scan: going on would save transparantMaterial as the
    // original and lose the real one.
    if (contains(objects, &renderer)) {
        return;
    }
    objects.emplace_back(&renderer);
    originalMat[&renderer] = renderer.material();
    renderer.setMaterial(transparantMaterial);
}

void CameraTransparancyObjects::restoreUnseen() {
    for (auto it = objects.begin(); it != objects.end();) {
        engine::MeshRenderer* r = it->get();
        if (r != nullptr && contains(newObjects, r)) {
            ++it;
            continue;
        }
        // A destroyed renderer has nothing to restore; its dead handle is just dropped from the
        // list.
        if (r != nullptr) {
            r->setMaterial(originalMat[r]);
        }
        it = objects.erase(it);
    }
    // Entries of renderers destroyed meanwhile (a level reload) go too: their addresses
    // may come back as other renderers.
    std::erase_if(originalMat, [&](const auto& entry) { return !contains(objects, entry.first); });
}

}  // namespace camera
