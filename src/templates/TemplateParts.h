#pragma once
// Building blocks the templates share: materials, mesh parts and the walking bodies.

#include <memory>
#include <string>

#include "engine/Figure.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace engine {
class World;
}

namespace templates {

std::shared_ptr<engine::Material> material(const char* name, engine::Vec4 color,
                                           bool transparent = false);
/// A child "<object name>Mesh" of `o` drawing `mesh` at a local position and scale.
engine::GameObject& addMesh(engine::GameObject& o, std::shared_ptr<const engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> m,
                            engine::Vec3 position = engine::Vec3(0.0f),
                            engine::Vec3 scale = engine::Vec3(1.0f));
/// A body that walks, feet at the object's origin: a capsule 1.8 high and 0.3 in radius
/// standing on the origin.
void addCapsule(engine::GameObject& root);
/// A posed figure with its animator on `o`, feet at the origin.
engine::Figure& addFigure(engine::GameObject& o, engine::Vec4 body, engine::Vec4 accent,
                          engine::FigureWeapon weapon);
/// A named marker child of `parent` at a local position (the points others aim at).
engine::GameObject& addPoint(engine::GameObject& parent, const char* name, engine::Vec3 local);

/// A UI element `name` under `parent`, pinned by UiRect::anchorAt.
engine::GameObject& uiElement(engine::World& world, const std::string& name,
                              engine::GameObject& parent, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size);

}  // namespace templates
