#pragma once
// Small physics worlds for tests: boxes, wedges and controllers placed by hand.

#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/CharacterController.h"
#include "engine/MeshCollider.h"
#include "engine/World.h"

namespace testing_support {

/// A solid (or trigger) box spanning `min` to `max`.
inline engine::GameObject& box(engine::World& world, engine::Vec3 min, engine::Vec3 max,
                               const char* name = "box", bool trigger = false,
                               const char* layer = "Block") {
    engine::GameObject& o = world.createObject(name);
    o.setLayer(engine::Layers::nameToLayer(layer));
    o.transform().setPosition((min + max) * 0.5f);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.setSize(max - min);
    c.setTrigger(trigger);
    return o;
}

/// A floor of unit blocks with their tops at y = 0, from (x0, z0) to (x1, z1) inclusive.
inline void floorBlocks(engine::World& world, int x0, int x1, int z0, int z1, float top = 0.0f) {
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) {
            const float cx = static_cast<float>(x);
            const float cz = static_cast<float>(z);
            box(world, {cx - 0.5f, top - 1.0f, cz - 0.5f}, {cx + 0.5f, top, cz + 0.5f}, "floor");
        }
    }
}

/// A wedge rising `rise` over x from `x0` to `x0 + run`, `width` wide around z = 0.
inline engine::GameObject& wedge(engine::World& world, float x0, float run, float rise,
                                 float width = 3.0f) {
    engine::GameObject& o = world.createObject("ramp");
    o.setLayer(engine::Layers::nameToLayer("Walkable"));
    const float w = width * 0.5f;
    std::vector<engine::Vec3> v{{x0, 0, -w}, {x0 + run, 0, -w}, {x0 + run, rise, -w},
                                {x0, 0, w},  {x0 + run, 0, w},  {x0 + run, rise, w}};
    std::vector<int> idx{0, 2, 1, 3, 4, 5, 0, 3, 5, 0, 5, 2, 1, 2, 5, 1, 5, 4, 0, 1, 4, 0, 4, 3};
    o.addComponent<engine::MeshCollider>().setMesh(v, idx);
    return o;
}

/// A controller 2 high, 0.5 in radius, standing with its feet at `feet`.
inline engine::CharacterController& walker(engine::World& world, engine::Vec3 feet,
                                           const char* name = "walker") {
    engine::GameObject& o = world.createObject(name);
    o.setLayer(engine::Layers::nameToLayer("Player"));
    o.transform().setPosition(feet);
    auto& cc = o.addComponent<engine::CharacterController>();
    cc.setCenter({0.0f, 1.0f, 0.0f});
    return cc;
}

}  // namespace testing_support
