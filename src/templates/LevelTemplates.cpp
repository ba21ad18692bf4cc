#include "templates/LevelTemplates.h"

#include <array>
#include <cassert>
#include <memory>

#include "characters/SquadAnimations.h"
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
#include "templates/GuardBubble.h"
#include "templates/TemplateParts.h"

namespace templates {
namespace {

using engine::Vec3;
using engine::Vec4;

// Until the guards' behaviour and presentation exist they stand, walk or lie dead, in the
// squad's poses of those states.
std::shared_ptr<const engine::AnimatorController> guardController() {
    static const auto controller = [] {
        namespace a = characters::animation;
        auto state = [](const char* name, bool loop) {
            const characters::SquadAnimation* known = characters::findSquadAnimation(name);
            assert(known != nullptr && "a guard state must be one of the squad's animation states");
            return engine::AnimatorController::State{name, 1.0f, loop, known->pose};
        };
        auto c = std::make_shared<engine::AnimatorController>();
        c->states = {state(a::idle, true), state(a::Walk, true), state(a::Dead, false)};
        c->rules = {{{a::Dead}, a::Dead}, {{a::Walk}, a::Walk}};
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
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

engine::Template guardTemplate() {
    return engine::Template("Guard", [](engine::GameObject& root) {
        addCapsule(root);
        auto& guard = root.addComponent<guards::EvilGard>();
        root.addComponent<engine::Animator>().controller = guardController();
        addFigure(root, Vec4(0.22f, 0.30f, 0.22f, 1.0f), Vec4(0.35f, 0.8f, 0.35f, 1.0f),
                  engine::FigureWeapon::Rifle);
        guard.eyePosition =
            engine::Handle<engine::GameObject>(&addPoint(root, "eyePosition", {0.0f, 1.6f, 0.0f}));
        guard.playerAimAtThis = engine::Handle<engine::GameObject>(
            &addPoint(root, "playerAimAtThis", {0.0f, 1.2f, 0.0f}));
        // A node of its own, so that tipping the body over keeps the guard's heading.
        guard.DeathBodyToRotate =
            engine::Handle<engine::GameObject>(&addPoint(root, "DeathBody", {0.0f, 0.0f, 0.0f}));
        guard.walkSpeed = 2.2f;
        guard.RunSpeed = 2.7f;
        guard.waitTime = 2.0f;
        guard.gravity = 9.0f;
        guard.bubbleModel = bubbleTemplate();
        guard.bubbleLocation = engine::Handle<engine::GameObject>(
            &addPoint(root, "bubbleLocation", {0.0f, 2.3f, 0.0f}));
    });
}

engine::Template startMarkerTemplate() {
    return engine::Template("StartMarker", [](engine::GameObject& root) {
        addMesh(root, engine::Mesh::quad(),
                material("startMarker", Vec4(0.3f, 0.55f, 1.0f, 0.45f), true), {0.0f, -0.48f, 0.0f},
                {0.9f, 0.9f, 1.0f});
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
        addMesh(root, engine::Mesh::cube(), material("goal", Vec4(0.3f, 1.0f, 0.45f, 0.28f), true),
                {0.0f, 0.5f, 0.0f}, {1.0f, 2.0f, 1.0f});
    });
}

engine::Template securityCameraTemplate() {
    return engine::Template("SecurityCamera", [](engine::GameObject& root) {
        root.addComponent<mechanisms::SecurityCamera>();
        const Vec4 grey(0.3f, 0.32f, 0.35f, 1.0f);
        addMesh(root, engine::Mesh::cube(), material("cameraBody", grey), {0.0f, 0.0f, 0.15f},
                {0.25f, 0.25f, 0.5f});
        addMesh(root, engine::Mesh::cube(), material("cameraLens", Vec4(0.9f, 0.2f, 0.2f, 1.0f)),
                {0.0f, 0.0f, 0.42f}, {0.12f, 0.12f, 0.05f});
    });
}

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
