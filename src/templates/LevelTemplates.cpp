#include "templates/LevelTemplates.h"

#include <cassert>
#include <memory>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/CharacterController.h"
#include "engine/Figure.h"
#include "engine/MeshCollider.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/SphereCollider.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "game/ColourMark.h"
#include "game/EndGoal.h"
#include "guards/DetectionMark.h"
#include "guards/EvilGard.h"
#include "guards/GuardAnimations.h"
#include "guards/LaserSoldiersColor.h"
#include "level/MapMakerWFC.h"
#include "mechanisms/PlatformMoveCtr.h"
#include "mechanisms/PlatformSwitchCtr.h"
#include "templates/CameraParts.h"
#include "templates/FacePieces.h"
#include "templates/GuardBubble.h"
#include "templates/SquadTemplates.h"
#include "templates/TemplateParts.h"

namespace templates {
namespace {

using engine::Vec3;
using engine::Vec4;

constexpr float kGuardClipLength = 1.0f;  // seconds of one walk step pair, shot or fall
constexpr float kGuardHipHeight = 1.15f;  // the body's pivot above the feet

// The guard's states from the guards' table: each boolean leads to its state, the fall
// first and then the busier states.
std::shared_ptr<const engine::AnimatorController> guardController() {
    static const auto controller = [] {
        namespace a = guards::animation;
        auto c = std::make_shared<engine::AnimatorController>();
        for (const guards::GuardAnimation& g : guards::kGuardAnimations) {
            c->states.push_back({g.state, kGuardClipLength, !g.once, g.pose});
        }
        for (const char* name :
             {a::Dead, a::StandFireRifle, a::RunAlerted, a::WalkAlert, a::StandAlert, a::Walk}) {
            c->rules.push_back({{name}, guards::findGuardAnimation(name)->state});
        }
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// [SECTION] Guard looks ----------------------------------------------------------------------

// A guard is dressed in the first colour's uniform until it puts on its own colour's.
const guards::ColorInfo& firstColor() {
    return guards::colorTable().front();
}

// The pieces whose materials colour the figure; they draw nothing of their own.
engine::GameObject& addUniformPieces(engine::GameObject& parent, const char* name,
                                     const guards::ColorInfo& c) {
    engine::GameObject& holder = parent.world().createObject(name, &parent.transform());
    const std::string word = c.name;
    const guards::UniformColors& u = c.uniform;
    for (const auto& [piece, colour] : {std::pair{guards::EvilGard::kBodyPiece, u.body},
                                        std::pair{guards::EvilGard::kLegsPiece, u.legs},
                                        std::pair{guards::EvilGard::kBandPiece, u.band}}) {
        engine::GameObject& o = parent.world().createObject(piece, &holder.transform());
        const std::string materialName = "guard" + word + piece;
        o.addComponent<engine::MeshRenderer>().setMaterial(
            std::make_shared<engine::Material>(materialName, colour));
    }
    return holder;
}

// The body node, tipped whole when the guard falls: it pivots at the hips, so that tipped
// it lies level at hip height and the guard's sinking lays it on the floor. It carries the
// figure, its animator, the raised rifle (held in the hands) and the slung one.
engine::GameObject& addGuardBody(engine::GameObject& root, guards::EvilGard& guard) {
    engine::GameObject& body = addPoint(root, "DeathBody", {0.0f, kGuardHipHeight, 0.0f});
    guard.DeathBodyToRotate = engine::Handle<engine::GameObject>(&body);
    body.addComponent<engine::Animator>().controller = guardController();
    const guards::UniformColors& dress = firstColor().uniform;
    engine::Figure& figure = addFigure(body, dress.body, dress.band, engine::FigureWeapon::None);
    figure.legColor = dress.legs;
    figure.footOffset = {0.0f, -kGuardHipHeight, 0.0f};

    engine::GameObject& aim = addPoint(body, "AimWeapon", Vec3(0.0f));
    aim.addComponent<engine::FigureProp>().weapon = engine::FigureWeapon::Rifle;
    aim.setActive(false);
    guard.AimWeapon = engine::Handle<engine::GameObject>(&aim);

    // Across the back, muzzle up over the right shoulder.
    engine::GameObject& rest = addPoint(body, "RestWeapon", {0.0f, 0.42f, -0.2f});
    rest.transform().setLocalEulerAngles({0.0f, 0.0f, -35.0f});
    const auto gunMetal = material("guardRifle", Vec4(0.10f, 0.10f, 0.11f, 1.0f));
    addMesh(rest, engine::Mesh::cube(), gunMetal, Vec3(0.0f), {0.07f, 0.95f, 0.09f});
    guard.RestWeapon = engine::Handle<engine::GameObject>(&rest);

    // The raised rifle's muzzle, ahead of the hands at chest height; kept on the body so
    // the flash shows whichever rifle is drawn.
    guard.sparkHolder =
        engine::Handle<engine::GameObject>(&addPoint(body, "sparkHolder", {0.1f, 0.1f, 0.75f}));
    guard.muzzleSpark = muzzleSparkTemplate();
    engine::GameObject& shot = addPoint(root, "rifleOneShot", {0.0f, 1.2f, 0.0f});
    auto& rifle = shot.addComponent<engine::AudioSource>();
    rifle.clip = "audio/rifle.wav";
    guard.rifleOneShot = engine::Handle<engine::AudioSource>(&rifle);
    return body;
}

// One variant per colour, each named with its colour word and holding its pieces under
// its first child. The guards of a scene share one holder: a guard reads it once, at start,
// and thirty objects under every guard would be carried along by each of its moves.
engine::GameObject& sharedColourVariants(engine::World& world) {
    constexpr const char* kHolder = "colorSoldier";
    if (engine::GameObject* found = world.find(kHolder)) {
        return *found;
    }
    engine::GameObject& variants = world.createObject(kHolder);
    for (const guards::ColorInfo& c : guards::colorTable()) {
        const std::string name = std::string("Soldier") + c.name;
        engine::GameObject& variant = addPoint(variants, name.c_str(), Vec3(0.0f));
        addUniformPieces(variant, "Geo", c);
    }
    return variants;
}

// The guard's own pieces, and the variants its colour is chosen from.
void addColourVariants(engine::GameObject& root, guards::EvilGard& guard) {
    guard.originalGeoRoot = engine::Handle<engine::GameObject>(
        &addUniformPieces(root, "originalGeoRoot", firstColor()));
    guard.colorSoldier = engine::Handle<engine::GameObject>(&sharedColourVariants(root.world()));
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
    loader.sleepGunContainer = sleepGunPickupTemplate();
    loader.rifleContainer = riflePickupTemplate();
    loader.platformContainer = platformTemplate();
    loader.switchContainer = platformSwitchTemplate();
    loader.laserGateContainer = laserGateTemplate();
    loader.laserPanelContainer = laserPanelTemplate();
    loader.laserCameraMarkContainer = laserCameraMarkTemplate();
}

engine::Template guardTemplate() {
    return engine::Template("Guard", [](engine::GameObject& root) {
        addCapsule(root);
        auto& guard = root.addComponent<guards::EvilGard>();
        // Over the cap, clear of the speech bubble's place beside the head.
        root.addComponent<game::ColourMark>().offset = {0.0f, 2.25f, 0.0f};
        // Beside the head: the "?" of a guard counting sight frames, the "!" of one reacting.
        auto& detection = root.addComponent<guards::DetectionMark>();
        detection.height = 2.35f;
        detection.aside = 0.8f;
        addGuardBody(root, guard);
        addColourVariants(root, guard);
        guard.eyePosition =
            engine::Handle<engine::GameObject>(&addPoint(root, "eyePosition", {0.0f, 1.6f, 0.0f}));
        guard.playerAimAtThis = engine::Handle<engine::GameObject>(
            &addPoint(root, "playerAimAtThis", {0.0f, 1.2f, 0.0f}));
        guard.walkSpeed = 2.2f;
        guard.RunSpeed = 2.7f;
        guard.waitTime = 2.0f;
        guard.gravity = 9.0f;
        guard.bubbleModel = bubbleTemplate();
        guard.bubbleLocation = engine::Handle<engine::GameObject>(
            &addPoint(root, "bubbleLocation", {0.0f, 2.3f, 0.0f}));
        // A shot carries much further than a word: heard from across the level, it still
        // tells from which side the shooting comes.
        if (engine::AudioSource* shot = guard.rifleOneShot.get()) {
            shot->spatial = true;
            shot->minDistance = 6.0f;
            shot->maxDistance = 45.0f;
        }
        // The guard's answers, each spoken from where he stands so the player can tell
        // which guard answered: "Hold on" before he goes to look at a noise, and the
        // answers to a member's orders.
        const struct {
            const char* name;
            const char* clip;
            engine::Handle<engine::AudioSource> guards::EvilGard::*field;
        } voices[] = {
            {"HoldOn", "audio/guard_hold_on.wav", &guards::EvilGard::HoldOn},
            {"OkiAudio", "audio/guard_okay.wav", &guards::EvilGard::OkiAudio},
            {"IGoAudio", "audio/guard_i_go.wav", &guards::EvilGard::IGoAudio},
            {"StopAudio", "audio/guard_stop.wav", &guards::EvilGard::StopAudio},
            {"NoAudio", "audio/guard_no.wav", &guards::EvilGard::NoAudio},
        };
        for (const auto& v : voices) {
            auto& voice = root.world()
                              .createObject(v.name, &root.transform())
                              .addComponent<engine::AudioSource>();
            voice.clip = v.clip;
            voice.spatial = true;
            guard.*v.field = engine::Handle<engine::AudioSource>(&voice);
        }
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
        auto& goal = root.addComponent<game::EndGoal>();
        auto& zone = root.addComponent<engine::BoxCollider>();
        zone.setSize({1.0f, 2.0f, 1.0f});
        zone.setCenter({0.0f, 0.5f, 0.0f});
        zone.setTrigger(true);
        addMesh(root, engine::Mesh::cube(), material("goal", Vec4(0.3f, 1.0f, 0.45f, 0.28f), true),
                {0.0f, 0.5f, 0.0f}, {1.0f, 2.0f, 1.0f});
        // Heard alike from anywhere: a member sent ahead may reach the goal off screen.
        auto& chime = root.world()
                          .createObject("ReachedSound", &root.transform())
                          .addComponent<engine::AudioSource>();
        chime.clip = "audio/goal_reached.wav";
        chime.volume = 0.8f;
        goal.reachedSound = engine::Handle<engine::AudioSource>(&chime);
    });
}

engine::Template securityCameraTemplate() {
    return engine::Template("SecurityCamera", [](engine::GameObject& root) {
        // The root carries the yaw the level placed it with; the head sweeps about it.
        addCameraMount(root);
        addCameraHead(root);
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

engine::Template platformTemplate() {
    return engine::Template("Platform", [](engine::GameObject& root) {
        auto& platform = root.addComponent<mechanisms::PlatformMoveCtr>();
        // The solid block is a child of its own, so only the riders' volume reports its
        // contacts to the platform.
        engine::GameObject& block = root.world().createObject("Block", &root.transform());
        block.setLayer(engine::Layers::nameToLayer("Block"));
        block.addComponent<engine::BoxCollider>();
        // The cell above the block: whoever stands in it rides along.
        auto& riders = root.addComponent<engine::BoxCollider>();
        riders.setSize({0.9f, 2.0f, 0.9f});
        riders.setCenter({0.0f, 1.5f, 0.0f});
        riders.setTrigger(true);
        addMesh(root, engine::Mesh::cube(), material("platform", Vec4(0.35f, 0.45f, 0.6f, 1.0f)));
        engine::GameObject& code = root.world().createObject("Code", &root.transform());
        code.transform().setLocalPosition({0.0f, 1.2f, 0.0f});
        auto& text = code.addComponent<engine::TextMesh>();
        text.characterSize = 0.4f;
        platform.txt = &text;
        // A quiet hum from the platform itself: a lift across the level is barely heard.
        auto& hum = root.world()
                        .createObject("MoveSound", &root.transform())
                        .addComponent<engine::AudioSource>();
        hum.clip = "audio/platform_move.wav";
        hum.loop = true;
        hum.volume = 0.35f;
        hum.spatial = true;
        hum.minDistance = 2.0f;
        hum.maxDistance = 18.0f;
        platform.moveSound = engine::Handle<engine::AudioSource>(&hum);
    });
}

engine::Template platformSwitchTemplate() {
    return engine::Template("PlatformSwitch", [](engine::GameObject& root) {
        auto& control = root.addComponent<mechanisms::PlatformSwitchCtr>();
        auto& zone = root.addComponent<engine::BoxCollider>();
        zone.setSize({0.9f, 2.0f, 0.9f});
        zone.setCenter({0.0f, 0.5f, 0.0f});
        zone.setTrigger(true);
        addMesh(root, engine::Mesh::cube(), material("switchPlate", Vec4(0.4f, 0.4f, 0.42f, 1.0f)),
                {0.0f, -0.47f, 0.0f}, {0.8f, 0.06f, 0.8f});
        engine::GameObject& lamp = root.world().createObject("Lamp", &root.transform());
        lamp.transform().setLocalPosition({0.0f, -0.4f, 0.0f});
        engine::GameObject& bulb = addMesh(lamp, engine::Mesh::cube(),
                                           material("switchLamp", Vec4(0.1f, 0.0f, 0.0f, 0.1f)),
                                           Vec3(0.0f), Vec3(0.2f, 0.1f, 0.2f));
        control.targetRenderer = bulb.getComponent<engine::MeshRenderer>();
    });
}

}  // namespace templates
