// The laser gate, its wall panel and the laser camera mark. Each stands in its cell: the
// root is the cell's centre, so the floor's top is half a unit below it.

#include <array>

#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Layers.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/World.h"
#include "game/ColourMark.h"
#include "mechanisms/LaserCloser.h"
#include "mechanisms/LaserGateOpener.h"
#include "mechanisms/Qerb_LaserV2.h"
#include "mechanisms/laserCameraMarkTrigguer.h"
#include "templates/LevelTemplates.h"
#include "templates/TemplateParts.h"

namespace templates {
namespace {

using engine::Vec3;
using engine::Vec4;

constexpr float kFloor = -0.5f;  // the floor's top below the cell's centre
// The post stands against the back of its cell, so nothing slips between it and a wall
// behind it; the beams cross the cell and whatever lies ahead.
constexpr float kPostZ = -0.45f;
constexpr float kPostWidth = 0.12f;
constexpr float kPostHeight = 1.8f;

struct Emitter {
    const char* name;
    float height;  // above the floor's top
};
// Knee, waist and head of a standing member: none ducks under or steps over all three.
constexpr std::array<Emitter, 3> kEmitters{{{"up", 1.45f}, {"middle", 0.85f}, {"down", 0.25f}}};

// One beam on its own object, facing the post's forward axis, its hit sparks on a child.
mechanisms::Qerb_LaserV2& addBeam(engine::GameObject& root, const Emitter& e) {
    engine::GameObject& emitter = addPoint(root, e.name, {0.0f, kFloor + e.height, kPostZ});
    // The gate's own objects sit on the layer the beams ignore: neighbouring beams and
    // gates never cut each other short.
    emitter.setLayer(engine::Layers::nameToLayer("LaserBox"));
    auto& line = emitter.addComponent<engine::LineRenderer>();
    line.startWidth = 0.06f;
    line.endWidth = 0.06f;

    engine::GameObject& hit = addPoint(emitter, "HitEffect", Vec3(0.0f));
    auto& sparks = hit.addComponent<engine::ParticleEffect>();
    sparks.kind = engine::EffectKind::Sparks;
    sparks.loop = true;
    sparks.playOnAwake = false;
    sparks.size = 0.5f;

    auto& beam = emitter.addComponent<mechanisms::Qerb_LaserV2>();
    beam.haveCollider = true;
    beam.HitEffect = &hit;
    beam.HitOffset = 0.03f;
    return beam;
}

// A slim dark post from the floor to head height, its cap tinted with the gate's colour.
engine::MeshRenderer& addPost(engine::GameObject& root) {
    engine::GameObject& post = addPoint(root, "Post", {0.0f, kFloor + kPostHeight * 0.5f, kPostZ});
    post.setLayer(engine::Layers::nameToLayer("LaserBox"));
    post.addComponent<engine::BoxCollider>().setSize({kPostWidth, kPostHeight, kPostWidth});
    addMesh(post, engine::Mesh::cube(), material("laserPost", Vec4(0.16f, 0.17f, 0.2f, 1.0f)),
            Vec3(0.0f), {kPostWidth, kPostHeight, kPostWidth});
    engine::GameObject& cap =
        addMesh(root, engine::Mesh::cube(), material("laserPostCap", Vec4(1.0f)),
                {0.0f, kFloor + kPostHeight + 0.04f, kPostZ}, {0.2f, 0.08f, 0.2f});
    cap.setName("Cap");
    return *cap.getComponent<engine::MeshRenderer>();
}

}  // namespace

engine::Template laserGateTemplate() {
    return engine::Template("LaserGate", [](engine::GameObject& root) {
        auto& gate = root.addComponent<mechanisms::LaserGateOpener>();
        gate.capRenderer = &addPost(root);
        root.addComponent<game::ColourMark>().offset = {0.0f, kFloor + kPostHeight + 0.45f, kPostZ};
        mechanisms::Qerb_LaserV2& up = addBeam(root, kEmitters[0]);
        mechanisms::Qerb_LaserV2& middle = addBeam(root, kEmitters[1]);
        mechanisms::Qerb_LaserV2& down = addBeam(root, kEmitters[2]);
        gate.up = &up;
        gate.middle = &middle;
        gate.down = &down;
        gate.lineRendererUp = up.gameObject().getComponent<engine::LineRenderer>();
        gate.lineRendererMiddle = middle.gameObject().getComponent<engine::LineRenderer>();
        gate.lineRendererDown = down.gameObject().getComponent<engine::LineRenderer>();
        gate.particleSystemUp = up.HitEffect->getComponent<engine::ParticleEffect>();
        gate.particleSystemMiddle = middle.HitEffect->getComponent<engine::ParticleEffect>();
        gate.particleSystemDown = down.HitEffect->getComponent<engine::ParticleEffect>();
        // Heard from the gate, like a guard's voice: the player learns that a gate out of
        // sight opened or closed, and roughly where.
        engine::GameObject& snap = addPoint(root, "SwitchSound", {0.0f, 0.0f, kPostZ});
        auto& sound = snap.addComponent<engine::AudioSource>();
        sound.clip = "audio/laser_switch.wav";
        sound.volume = 0.7f;
        sound.spatial = true;
        gate.switchSound = engine::Handle<engine::AudioSource>(&sound);
    });
}

engine::Template laserPanelTemplate() {
    return engine::Template("LaserPanel", [](engine::GameObject& root) {
        auto& panel = root.addComponent<mechanisms::LaserCloser>();
        // The member's volume: whoever stands in the cell can work the panel. It sits on
        // the panel's own object, where the members look for the panel.
        auto& zone = root.addComponent<engine::BoxCollider>();
        zone.setSize({0.9f, 2.0f, 0.9f});
        zone.setCenter({0.0f, 0.5f, 0.0f});
        zone.setTrigger(true);
        // A console against the back of the cell, no collider: it keeps the cell free.
        addMesh(root, engine::Mesh::cube(),
                material("laserPanelBody", Vec4(0.3f, 0.32f, 0.36f, 1.0f)),
                {0.0f, kFloor + 0.5f, -0.36f}, {0.5f, 1.0f, 0.22f});
        addMesh(root, engine::Mesh::cube(),
                material("laserPanelFace", Vec4(0.08f, 0.09f, 0.1f, 1.0f)),
                {0.0f, kFloor + 1.01f, -0.36f}, {0.44f, 0.03f, 0.18f});
        // The floor plate marks the cell to stand in.
        addMesh(root, engine::Mesh::cube(),
                material("laserPanelPlate", Vec4(0.85f, 0.7f, 0.1f, 1.0f)),
                {0.0f, kFloor + 0.02f, 0.05f}, {0.6f, 0.04f, 0.6f});
        engine::GameObject& lamp = root.world().createObject("Lamp", &root.transform());
        lamp.transform().setLocalPosition({0.0f, kFloor + 1.04f, -0.36f});
        engine::GameObject& bulb = addMesh(lamp, engine::Mesh::cube(),
                                           material("laserPanelLamp", Vec4(0.1f, 0.0f, 0.0f, 0.1f)),
                                           Vec3(0.0f), {0.3f, 0.05f, 0.12f});
        panel.targetRenderer = bulb.getComponent<engine::MeshRenderer>();
    });
}

engine::Template laserCameraMarkTemplate() {
    return engine::Template("LaserCameraMark", [](engine::GameObject& root) {
        root.addComponent<mechanisms::laserCameraMarkTrigguer>();
        auto& zone = root.addComponent<engine::BoxCollider>();
        zone.setSize({0.9f, 2.0f, 0.9f});
        zone.setCenter({0.0f, 0.5f, 0.0f});
        zone.setTrigger(true);
        // Red and white warning stripes across the cell, just above the floor.
        const auto red = material("laserMarkRed", Vec4(0.9f, 0.1f, 0.08f, 1.0f));
        const auto white = material("laserMarkWhite", Vec4(0.95f, 0.95f, 0.92f, 1.0f));
        constexpr int kStripes = 5;
        constexpr float kSide = 0.9f;
        constexpr float kStripe = kSide / kStripes;
        for (int i = 0; i < kStripes; ++i) {
            const float x = -kSide * 0.5f + kStripe * (static_cast<float>(i) + 0.5f);
            addMesh(root, engine::Mesh::cube(), i % 2 == 0 ? red : white, {x, kFloor + 0.01f, 0.0f},
                    {kStripe, 0.01f, kSide});
        }
    });
}

}  // namespace templates
