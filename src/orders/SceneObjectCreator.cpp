#include "orders/SceneObjectCreator.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace orders {
namespace {
// A handle only marks a point: it stands upright and unturned wherever it is put.
const engine::Quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);  // w, x, y, z
}  // namespace

SceneObjectCreator* SceneObjectCreator::GetInstance(const engine::World& world) {
    const Instance* slot = world.findService<Instance>();
    return slot != nullptr ? slot->m_Instance.get() : nullptr;
}

// Known from creation, so a walk planned in the frame the scene is built gets its handle.
void SceneObjectCreator::awake() {
    world().service<Instance>().m_Instance = this;
}

engine::GameObject* SceneObjectCreator::CreatePalyerPathHandler(engine::Vec3 pos) {
    if (!playerPathHandler) {
        engine::debugLog("SceneObjectCreator: no waypoint handle template");
        return nullptr;
    }
    engine::Transform* parent = path1Transform ? &path1Transform->transform() : nullptr;
    return &world().instantiate(playerPathHandler, pos, kNoTurn, parent);
}

}  // namespace orders
