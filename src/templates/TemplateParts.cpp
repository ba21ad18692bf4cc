/*
 * Assembles objects from small pieces: some helpers create a child under the object they are
 * given, others add a component to that object itself. Mesh parts and points are placed in local
 * coordinates, so they follow their parent. Apart from the capsule, the helpers hand back what
 * they made, so a caller can go on adjusting it.
 */
#include "templates/TemplateParts.h"

#include "engine/CharacterController.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/UiRect.h"
#include "engine/World.h"

namespace templates {

std::shared_ptr<engine::Material> material(const char* name, engine::Vec4 color, bool transparent) {
    auto m = std::make_shared<engine::Material>(name, color);
    m->transparent = transparent;
    return m;
}

engine::GameObject& addMesh(engine::GameObject& o, std::shared_ptr<const engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> m, engine::Vec3 position,
                            engine::Vec3 scale) {
    // The name is built from the parent's, so two meshes added to one object share a name; tell
    // them apart by the returned reference.
    engine::GameObject& part = o.world().createObject(o.name() + "Mesh", &o.transform());
    part.transform().setLocalPosition(position);
    part.transform().setLocalScale(scale);
    auto& r = part.addComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.setMaterial(std::move(m));
    return part;
}

void addCapsule(engine::GameObject& root) {
    auto& cc = root.addComponent<engine::CharacterController>();
    cc.setRadius(0.3f);
    cc.setHeight(1.8f);
    // The centre is half the height: 0.9 - 1.8 / 2 = 0 puts the bottom at the feet. Change height
    // and centre together.
    cc.setCenter({0.0f, 0.9f, 0.0f});
}

engine::Figure& addFigure(engine::GameObject& o, engine::Vec4 body, engine::Vec4 accent,
                          engine::FigureWeapon weapon) {
    auto& figure = o.addComponent<engine::Figure>();
    figure.bodyColor = body;
    figure.accentColor = accent;
    figure.weapon = weapon;
    return figure;
}

engine::GameObject& addPoint(engine::GameObject& parent, const char* name, engine::Vec3 local) {
    engine::GameObject& point = parent.world().createObject(name, &parent.transform());
    point.transform().setLocalPosition(local);
    return point;
}

engine::GameObject& uiElement(engine::World& world, const std::string& name,
                              engine::GameObject& parent, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size) {
    // `world` must be the world `parent` lives in, since the new object is created in one and hung
    // under the other.
    engine::GameObject& o = world.createObject(name, &parent.transform());
    o.addComponent<engine::UiRect>().anchorAt(anchor, position, size);
    return o;
}

}  // namespace templates
