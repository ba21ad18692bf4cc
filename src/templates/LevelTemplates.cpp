#include "templates/LevelTemplates.h"

#include <array>
#include <memory>

#include "characters/Player.h"
#include "characters/WeaponPickup.h"
#include "characters/inputPlayer.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/CharacterController.h"
#include "engine/Figure.h"
#include "engine/MeshCollider.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/SphereCollider.h"
#include "engine/World.h"
#include "game/EndGoal.h"
#include "guards/EvilGard.h"
#include "level/MapMakerWFC.h"
#include "mechanisms/SecurityCamera.h"
#include "templates/FacePieces.h"

namespace templates {
namespace {

using engine::Vec3;
using engine::Vec4;

// The squad's code colours: Black, White, Blue, Yellow.
constexpr std::array<Vec4, 4> kSquadColors{{{0.12f, 0.12f, 0.14f, 1.0f},
                                            {0.86f, 0.86f, 0.88f, 1.0f},
                                            {0.20f, 0.36f, 0.80f, 1.0f},
                                            {0.90f, 0.78f, 0.20f, 1.0f}}};

std::shared_ptr<const engine::AnimatorController> figureController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->states = {{"idle", 1.0f, true}, {"Walk", 1.0f, true}, {"Dead", 1.0f, false}};
        c->rules = {{{"Dead"}, "Dead"}, {{"Walk"}, "Walk"}};
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// A body that walks: a capsule 1.8 high around the object's origin, the figure's feet at
// its bottom.
void addBody(engine::GameObject& root, Vec4 body, Vec4 accent, engine::FigureWeapon weapon) {
    auto& cc = root.addComponent<engine::CharacterController>();
    cc.setRadius(0.3f);
    cc.setHeight(1.8f);
    root.addComponent<engine::Animator>().controller = figureController();
    auto& figure = root.addComponent<engine::Figure>();
    figure.bodyColor = body;
    figure.accentColor = accent;
    figure.weapon = weapon;
    figure.footOffset = Vec3(0.0f, -0.9f, 0.0f);
    // The points other parts aim at and from.
    for (const auto& [name, y] : {std::pair{"headPostion", 0.75f}, std::pair{"crouchHeadPostion", 0.2f},
                                  std::pair{"eyePosition", 0.7f}, std::pair{"hipRightPostion", 0.0f}}) {
        root.world().createObject(name, &root.transform()).transform().setLocalPosition({0.0f, y, 0.0f});
    }
}

std::shared_ptr<engine::Material> material(const char* name, Vec4 color, bool transparent = false) {
    auto m = std::make_shared<engine::Material>(name, color);
    m->transparent = transparent;
    return m;
}

void addMesh(engine::GameObject& o, std::shared_ptr<const engine::Mesh> mesh, std::shared_ptr<engine::Material> m,
             Vec3 position = Vec3(0.0f), Vec3 scale = Vec3(1.0f)) {
    engine::GameObject& part = o.world().createObject(o.name() + "Mesh", &o.transform());
    part.transform().setLocalPosition(position);
    part.transform().setLocalScale(scale);
    auto& r = part.addComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.setMaterial(std::move(m));
}

engine::Template pickupTemplate(const char* name, int kind, Vec4 color) {
    return engine::Template(name, [kind, color](engine::GameObject& root) {
        root.addComponent<characters::WeaponPickup>().kind = kind;
        auto& sphere = root.addComponent<engine::SphereCollider>();
        sphere.setRadius(0.5f);
        sphere.setTrigger(true);
        addMesh(root, engine::Mesh::cube(), material(root.name().c_str(), color), {0.0f, -0.3f, 0.0f}, {0.3f, 0.12f, 0.3f});
        auto& glow = root.addComponent<engine::ParticleEffect>();
        glow.kind = engine::EffectKind::Glow;
        glow.color = color;
        glow.size = 0.45f;
        glow.loop = true;
    });
}

}  // namespace

void equipLevelLoader(level::MapMakerWFC& loader) {
    const level::BlockFaceTemplates pieces = blockFaceTemplates();
    loader.OneSide = {pieces.OneSide};
    loader.TwoSideOposite = {pieces.TwoSideOposite};
    loader.TwoSideCorner = {pieces.TwoSideCorner};
    loader.ThreeSides = {pieces.ThreeSides};
    loader.FourSides = {pieces.FourSides};
    loader.NoSides = {pieces.NoSides};
    loader.topPieces = blockTopFaceTemplates();
    loader.Ramps = {rampTemplate()};
    loader.playerModels.clear();
    for (int i = 0; i < 4; ++i) {
        loader.playerModels.push_back(squadMemberTemplate(i));
    }
    loader.guardModel = guardTemplate();
    loader.playerStartPositionEffect = startMarkerTemplate();
    loader.endGoalContainer = goalAreaTemplate();
    loader.cameraContainer = securityCameraTemplate();
    loader.grenadeContainer = grenadePickupTemplate();
    loader.KnifeContainer = knifePickupTemplate();
}

engine::Template squadMemberTemplate(int index) {
    static const std::array<const char*, 4> names{"Black", "White", "Blue", "Yellow"};
    const int i = index < 0 ? 0 : (index > 3 ? 3 : index);
    return engine::Template(names[static_cast<size_t>(i)], [i](engine::GameObject& root) {
        root.setLayer(engine::Layers::nameToLayer("Player"));
        root.addComponent<characters::Player>();
        root.addComponent<characters::inputPlayer>();
        addBody(root, kSquadColors[static_cast<size_t>(i)], kSquadColors[static_cast<size_t>(i)] * 0.6f + Vec4(0.4f),
                engine::FigureWeapon::None);
    });
}

engine::Template guardTemplate() {
    return engine::Template("Guard", [](engine::GameObject& root) {
        root.addComponent<guards::EvilGard>();
        addBody(root, Vec4(0.22f, 0.30f, 0.22f, 1.0f), Vec4(0.35f, 0.8f, 0.35f, 1.0f), engine::FigureWeapon::Rifle);
        // Until the guard's own behaviour exists it stands on the ground where it was put:
        // its feet are at the object's origin, so the body is lifted by half its height.
        root.getComponent<engine::Figure>()->footOffset = Vec3(0.0f);
        root.getComponent<engine::CharacterController>()->setCenter({0.0f, 0.9f, 0.0f});
    });
}

engine::Template startMarkerTemplate() {
    return engine::Template("StartMarker", [](engine::GameObject& root) {
        addMesh(root, engine::Mesh::quad(), material("startMarker", Vec4(0.3f, 0.55f, 1.0f, 0.45f), true),
                {0.0f, -0.48f, 0.0f}, {0.9f, 0.9f, 1.0f});
        root.transform().find("StartMarkerMesh")->setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    });
}

engine::Template goalAreaTemplate() {
    return engine::Template("EndGoal", [](engine::GameObject& root) {
        root.addComponent<game::EndGoal>();
        auto& zone = root.addComponent<engine::BoxCollider>();
        zone.setSize({1.0f, 2.0f, 1.0f});
        zone.setCenter({0.0f, 0.5f, 0.0f});
        zone.setTrigger(true);
        addMesh(root, engine::Mesh::cube(), material("goal", Vec4(0.3f, 1.0f, 0.45f, 0.28f), true), {0.0f, 0.5f, 0.0f},
                {1.0f, 2.0f, 1.0f});
    });
}

engine::Template securityCameraTemplate() {
    return engine::Template("SecurityCamera", [](engine::GameObject& root) {
        root.addComponent<mechanisms::SecurityCamera>();
        const Vec4 grey(0.3f, 0.32f, 0.35f, 1.0f);
        addMesh(root, engine::Mesh::cube(), material("cameraBody", grey), {0.0f, 0.0f, 0.15f}, {0.25f, 0.25f, 0.5f});
        addMesh(root, engine::Mesh::cube(), material("cameraLens", Vec4(0.9f, 0.2f, 0.2f, 1.0f)), {0.0f, 0.0f, 0.42f},
                {0.12f, 0.12f, 0.05f});
    });
}

engine::Template knifePickupTemplate() { return pickupTemplate("KnifeContainer", 1, Vec4(0.85f, 0.85f, 0.9f, 1.0f)); }

engine::Template grenadePickupTemplate() { return pickupTemplate("GrenadeContainer", 4, Vec4(0.5f, 0.65f, 0.4f, 1.0f)); }

engine::Template rampTemplate() {
    return engine::Template("Ramp", [](engine::GameObject& root) {
        root.setLayer(engine::Layers::nameToLayer("Walkable"));
        // A one-cell wedge standing in its cell (centred on the cell's point).
        const std::shared_ptr<const engine::Mesh> mesh = engine::Mesh::ramp();
        std::vector<Vec3> points;
        std::vector<int> indices;
        for (const Vec3& p : mesh->positions) {
            points.push_back(p - Vec3(0.0f, 0.5f, 0.0f));
        }
        for (std::uint32_t i : mesh->indices) {
            indices.push_back(static_cast<int>(i));
        }
        root.addComponent<engine::MeshCollider>().setMesh(points, indices);
        addMesh(root, mesh, material("ramp", Vec4(0.55f, 0.52f, 0.46f, 1.0f)), {0.0f, -0.5f, 0.0f});
    });
}

}  // namespace templates
