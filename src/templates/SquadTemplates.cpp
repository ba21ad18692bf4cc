#include "templates/SquadTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/CurrentMemberRing.h"
#include "characters/Player.h"
#include "characters/SquadAnimations.h"
#include "characters/TargetRing.h"
#include "characters/WeaponPickup.h"
#include "characters/WeaponTable.h"
#include "characters/charactareAnimController.h"
#include "characters/grenad.h"
#include "characters/inputPlayer.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Figure.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/RigidBody.h"
#include "engine/SphereCollider.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "templates/TemplateParts.h"
#include "templates/UiParts.h"

namespace templates {
namespace {

using engine::Vec3;
using engine::Vec4;

// The squad's code colours: Black, White, Blue, Yellow.
constexpr std::array<Vec4, 4> kSquadColors{{{0.12f, 0.12f, 0.14f, 1.0f},
                                            {0.86f, 0.86f, 0.88f, 1.0f},
                                            {0.20f, 0.36f, 0.80f, 1.0f},
                                            {0.90f, 0.78f, 0.20f, 1.0f}}};

// A state that plays once lasts as long as the firing state, so a blow, a shot or a throw
// is seen whole.
constexpr float kOncePoseSeconds = 0.7f;

// One state per animation name. The booleans a name sets include its family's base pose
// ("Sneak", "IdleStandRifle", ...), so the specific poses are listed first and the base
// poses last: the first rule whose booleans hold wins.
std::shared_ptr<const engine::AnimatorController> squadController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        auto isBase = [](std::string_view name) {
            return std::any_of(
                characters::kAnimationFamilies.begin(), characters::kAnimationFamilies.end(),
                [name](const characters::AnimationFamily& f) { return name == f.basePose; });
        };
        for (const characters::SquadAnimation& a : characters::kSquadAnimations) {
            c->states.push_back({a.name, a.once ? kOncePoseSeconds : 1.0f, !a.once, a.pose});
            if (a.name != std::string_view(characters::animation::idle) && !isBase(a.name)) {
                c->rules.push_back({{a.name}, a.name});
            }
        }
        for (const characters::AnimationFamily& f : characters::kAnimationFamilies) {
            c->rules.push_back({{f.basePose}, f.basePose});
        }
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

engine::Handle<engine::AudioSource> sound(engine::GameObject& root, const char* name,
                                          const char* clip, bool loop = false) {
    engine::GameObject& o = root.world().createObject(name, &root.transform());
    auto& source = o.addComponent<engine::AudioSource>();
    source.clip = std::string("audio/") + clip + ".wav";
    source.loop = loop;
    return engine::Handle<engine::AudioSource>(&source);
}

// Where the right hand holds a weapon, in the skin from its feet (so it goes down with a
// crouch). The figure draws the weapon at its own hand; this point is where a thrown
// grenade leaves from, so it must stay at the hand.
constexpr Vec3 kHandPosition{0.25f, 1.0f, 0.2f};

// A weapon model in the figure's hand, hidden until the member holds that weapon.
engine::Handle<engine::GameObject> handModel(engine::GameObject& skin, const char* name,
                                             engine::FigureWeapon weapon) {
    engine::GameObject& o = skin.world().createObject(name, &skin.transform());
    o.addComponent<engine::FigureProp>().weapon = weapon;
    o.transform().setLocalPosition(kHandPosition);
    o.setActive(false);
    return engine::Handle<engine::GameObject>(&o);
}

// The pickup's name, size and colour are those of its weapon's row.
engine::Template pickupTemplate(characters::WeaponType weapon) {
    const characters::WeaponInfo& w = characters::weaponInfo(weapon);
    const Vec4 color = w.color;
    const Vec3 size = w.pickup.size;
    const char* name = w.pickup.name != nullptr ? w.pickup.name : w.name;
    return engine::Template(name, [weapon, color, size](engine::GameObject& root) {
        root.addComponent<characters::WeaponPickup>().weaponType = weapon;
        auto& sphere = root.addComponent<engine::SphereCollider>();
        sphere.setRadius(0.5f);
        sphere.setTrigger(true);
        // The children are the model that hides once taken: the weapon, its glow and a ring
        // in its colour on the floor (the cell's floor is half a unit below), which reads
        // from any zoom when the small model alone would not.
        addMesh(root, engine::Mesh::cube(), material(root.name().c_str(), color),
                {0.0f, -0.3f, 0.0f}, size);
        engine::GameObject& glowObject = root.world().createObject("Glow", &root.transform());
        auto& glow = glowObject.addComponent<engine::ParticleEffect>();
        glow.kind = engine::EffectKind::Glow;
        glow.color = color;
        glow.size = 0.6f;
        glow.loop = true;
        auto mark =
            material("pickupRing", Vec4(glm::mix(Vec3(color), Vec3(1.0f), 0.35f), 0.8f), true);
        mark->lit = false;
        addMesh(root, engine::Mesh::ring(), mark, {0.0f, -0.47f, 0.0f}, Vec3(0.38f, 1.0f, 0.38f));
    });
}

// In the gold of the chosen squad button, just off the floor, a little wider than the
// body; unlit, so it reads the same in every light.
void currentMemberRing(engine::GameObject& root) {
    auto glow = material("currentMemberRing", kUiAccentColor);
    glow->lit = false;
    engine::GameObject& ring =
        addMesh(root, engine::Mesh::ring(), glow, {0.0f, 0.03f, 0.0f}, Vec3(0.48f, 1.0f, 0.48f));
    ring.setActive(false);
    root.addComponent<characters::CurrentMemberRing>().ring =
        engine::Handle<engine::GameObject>(&ring);
}

// The cloud must read as cover: as wide as the volume it fills, thick enough that the
// floor under it is lost, and thinning only over the ten seconds it lasts. Layers of puffs
// laid differently (seeds) pile up into a dense middle with a softer rim.
void smokeCloud(engine::GameObject& smoke) {
    struct Layer {
        float size;
        Vec4 color;
        std::uint32_t seed;
    };
    const std::array<Layer, 4> layers{{{1.6f, {0.86f, 0.87f, 0.9f, 1.0f}, 1u},
                                       {1.35f, {0.76f, 0.77f, 0.81f, 1.0f}, 2u},
                                       {1.1f, {0.66f, 0.67f, 0.72f, 1.0f}, 3u},
                                       {0.85f, {0.58f, 0.59f, 0.64f, 1.0f}, 4u}}};
    for (const Layer& layer : layers) {
        auto& cloud = smoke.addComponent<engine::ParticleEffect>();
        cloud.kind = engine::EffectKind::Smoke;
        cloud.size = layer.size;
        cloud.color = layer.color;
        cloud.seed = layer.seed;
        cloud.duration = 10.0f;
    }
}

// The fuse: a fizz of sparks from the grenade and, over it, the seconds to the smoke.
constexpr Vec4 kFuseColor{1.0f, 0.72f, 0.25f, 1.0f};

void fuse(engine::GameObject& root, characters::grenad& g) {
    auto& fizz = root.addComponent<engine::ParticleEffect>();
    fizz.kind = engine::EffectKind::Sparks;
    fizz.color = kFuseColor;
    fizz.size = 0.5f;
    fizz.loop = true;
    fizz.duration = 0.5f;
    engine::GameObject& label = root.world().createObject("Fuse", &root.transform());
    label.transform().setLocalPosition({0.0f, g.fuseLabelHeight, 0.0f});
    auto& text = label.addComponent<engine::TextMesh>();
    text.text = std::to_string(static_cast<int>(std::ceil(g.timerToSmoke)));
    text.color = kFuseColor;
    text.characterSize = 0.45f;
    g.fuseLabel = engine::Handle<engine::TextMesh>(&text);
    g.fizz = engine::Handle<engine::ParticleEffect>(&fizz);
}

}  // namespace

engine::Template squadMemberTemplate(int index) {
    static const std::array<const char*, 4> names{"Black", "White", "Blue", "Yellow"};
    const int i = index < 0 ? 0 : (index > 3 ? 3 : index);
    return engine::Template(names[static_cast<size_t>(i)], [i](engine::GameObject& root) {
        root.setLayer(engine::Layers::nameToLayer("Player"));
        addCapsule(root);
        auto& player = root.addComponent<characters::Player>();
        auto& input = root.addComponent<characters::inputPlayer>();

        engine::GameObject& skin = root.world().createObject("PlayerSkin", &root.transform());
        const Vec4 colour = kSquadColors[static_cast<size_t>(i)];
        addFigure(skin, colour, colour * 0.6f + Vec4(0.4f), engine::FigureWeapon::None);
        auto& animator = skin.addComponent<engine::Animator>();
        animator.controller = squadController();
        input.PlayerSkin = engine::Handle<engine::GameObject>(&skin);
        input.bodyToRotate = engine::Handle<engine::GameObject>(&root);

        player.headPostion =
            engine::Handle<engine::GameObject>(&addPoint(root, "headPostion", {0.0f, 1.65f, 0.0f}));
        player.crouchHeadPostion = engine::Handle<engine::GameObject>(
            &addPoint(root, "crouchHeadPostion", {0.0f, 0.9f, 0.0f}));
        player.hipLeftPostion = engine::Handle<engine::GameObject>(
            &addPoint(root, "hipLeftPostion", {-0.15f, 0.9f, 0.0f}));
        player.hipRightPostion = engine::Handle<engine::GameObject>(
            &addPoint(root, "hipRightPostion", {0.15f, 0.9f, 0.0f}));
        // The muzzle is in the hands, so it goes down with the model when crouched.
        engine::GameObject& muzzle = addPoint(skin, "ShootRayCastPostion", {0.1f, 1.25f, 0.35f});
        player.ShootRayCastPostion = engine::Handle<engine::GameObject>(&muzzle);
        input.sparkHolder = engine::Handle<engine::GameObject>(
            &addPoint(muzzle, "sparkHolder", {0.0f, 0.0f, 0.1f}));
        input.muzzleSpark = muzzleSparkTemplate();

        for (const characters::WeaponInfo& w : characters::weaponTable()) {
            if (w.handModel != nullptr) {
                player.*w.handModel = handModel(skin, w.handModelName, w.figure);
            }
            if (w.attackSound != nullptr) {
                input.*w.attackSound = sound(root, w.attackSoundName, w.clip);
            }
        }
        player.grenadSmoke3dModel = smokeGrenadeTemplate();

        input.runningAudio = sound(root, "runningAudio", "footsteps", true);
        input.StopAudio = sound(root, "StopAudio", "squad_stop");
        input.GoAudio = sound(root, "GoAudio", "squad_go");
        input.OpenComeOn = sound(root, "OpenComeOn", "squad_open_it");
        input.MakeItQuick = sound(root, "MakeItQuick", "squad_make_it_quick");
        player.callGuardSound = sound(root, "callGuardSound", "call_whistle");

        auto& animation = root.addComponent<characters::charactareAnimController>();
        animation.animator = engine::Handle<engine::Animator>(&animator);
        animation.player = engine::Handle<characters::Player>(&player);

        currentMemberRing(root);
    });
}

// Red, where the member's ring is gold: the one says who acts, the other who it lands on.
// Wider than a guard's shoulders, so it shows round the feet from the follow camera's
// height, and unlit, so it reads the same in every light.
constexpr Vec4 kTargetRingColor{0.95f, 0.22f, 0.16f, 1.0f};
constexpr float kTargetRingRadius = 0.62f;

void addTargetRing(engine::World& world) {
    engine::GameObject& o = world.createObject("TargetRing");
    o.transform().setLocalScale(Vec3(kTargetRingRadius, 1.0f, kTargetRingRadius));
    auto look = material("targetRing", kTargetRingColor);
    look->lit = false;
    auto& ring = o.addComponent<engine::MeshRenderer>();
    ring.mesh = engine::Mesh::ring();
    ring.setMaterial(look);
    ring.receiveFog = false;
    ring.setEnabled(false);
    o.addComponent<characters::TargetRing>().ring = engine::Handle<engine::MeshRenderer>(&ring);
}

engine::Template smokeGrenadeTemplate() {
    return engine::Template("SmokeGrenade", [](engine::GameObject& root) {
        auto& g = root.addComponent<characters::grenad>();
        auto& ball = root.addComponent<engine::SphereCollider>();
        ball.setRadius(0.1f);
        auto& body = root.addComponent<engine::RigidBody>();
        body.mass = 1.0f;
        body.drag = 0.3f;
        addMesh(root, engine::Mesh::cube(), material("grenade", Vec4(0.35f, 0.45f, 0.3f, 1.0f)),
                Vec3(0.0f), Vec3(0.16f));
        // The cloud: a volume that hides who stands in it, off until the smoke starts.
        engine::GameObject& smoke = root.world().createObject("smoke", &root.transform());
        auto& volume = smoke.addComponent<engine::BoxCollider>();
        volume.setSize(Vec3(2.0f));
        volume.setTrigger(true);
        volume.setEnabled(false);
        smokeCloud(smoke);
        smoke.setActive(false);
        auto& hiss = root.addComponent<engine::AudioSource>();
        hiss.clip = "audio/smoke_hiss.wav";
        hiss.loop = true;
        hiss.setEnabled(false);
        fuse(root, g);

        g.rb = engine::Handle<engine::RigidBody>(&body);
        g.smoke = engine::Handle<engine::GameObject>(&smoke);
        g.sphereCollider = engine::Handle<engine::Collider>(&ball);
        g.boxCollider = engine::Handle<engine::Collider>(&volume);
        g.clip = engine::Handle<engine::AudioSource>(&hiss);
    });
}

engine::Template muzzleSparkTemplate() {
    return engine::Template("MuzzleSpark", [](engine::GameObject& root) {
        auto& flash = root.addComponent<engine::ParticleEffect>();
        flash.kind = engine::EffectKind::MuzzleFlash;
        flash.color = Vec4(1.0f, 0.85f, 0.4f, 1.0f);
        flash.size = 0.35f;
        flash.duration = 0.15f;
    });
}

engine::Template knifePickupTemplate() {
    return pickupTemplate(characters::WeaponType::Knife);
}

engine::Template sleepGunPickupTemplate() {
    return pickupTemplate(characters::WeaponType::SleepGun);
}

engine::Template riflePickupTemplate() {
    return pickupTemplate(characters::WeaponType::Rifle);
}

engine::Template grenadePickupTemplate() {
    return pickupTemplate(characters::WeaponType::SmokeGrenad);
}

}  // namespace templates
