#pragma once
// Makes the waypoint handles of planned walks. One per planning scene; a world's is found
// through GetInstance(world).

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Template.h"

namespace engine {
class World;
}  // namespace engine

namespace orders {

class SceneObjectCreator : public engine::Component {
public:
    /// The waypoint handle, and the parent handles are made under (a root without one).
    /// Designer-set.
    engine::Template playerPathHandler;
    engine::Handle<engine::GameObject> path1Transform;

    /// The creator of `world`: the one woken last there, or null before one exists or
    /// once it is gone. Each world has its own; a component asks its own world.
    static SceneObjectCreator* GetInstance(const engine::World& world);
    /// A new handle under path1Transform at world position `pos`; null, with a debug-log
    /// line, when no handle template is set.
    engine::GameObject* CreatePalyerPathHandler(engine::Vec3 pos);

protected:
    /// Becomes its world's instance.
    void awake() override;

private:
    // The world's note of which creator is the scene's; the handle turns false with it.
    struct Instance {
        explicit Instance(engine::World& /*world*/) {}
        engine::Handle<SceneObjectCreator> m_Instance;
    };
};

}  // namespace orders
