#include "orders/SceneObjectCreator.h"

namespace orders {

// Filled in with the planning panel.
SceneObjectCreator* SceneObjectCreator::GetInstance() {
    return nullptr;
}
engine::GameObject* SceneObjectCreator::CreatePalyerPathHandler(engine::Vec3 /*pos*/) {
    return nullptr;
}
void SceneObjectCreator::awake() {}

}  // namespace orders
