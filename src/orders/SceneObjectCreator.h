#pragma once
// Makes the waypoint handles of planned walks. One per planning scene; the world's current
// one is found through GetInstance().

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Template.h"

namespace orders {

class SceneObjectCreator : public engine::Component {
public:
    /// The waypoint handle, and the parent handles are made under. Designer-set.
    engine::Template playerPathHandler;
    engine::Handle<engine::GameObject> path1Transform;

    /// The current world's creator, or null when the scene has none.
    static SceneObjectCreator* GetInstance();
    /// A new handle under path1Transform at world position `pos`.
    engine::GameObject* CreatePalyerPathHandler(engine::Vec3 pos);

protected:
    void awake() override;
};

}  // namespace orders
