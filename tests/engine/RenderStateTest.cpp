// What the renderer reads, kept headless: materials swapped and restored, tops shaded by
// height, the floor ring's faces, the animator's states, effects' clocks, cameras' screen
// rays, and the drawables list.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/World.h"

namespace {

constexpr double kDt = 0.1;

TEST(MeshRenderer, MaterialSwapsAndRestoresItsOwn) {
    engine::World world;
    auto& r = world.createObject("block").addComponent<engine::MeshRenderer>();
    auto own = std::make_shared<engine::Material>("stone");
    auto glass = std::make_shared<engine::Material>("glass", engine::Vec4(1, 1, 1, 0.3f));
    glass->transparent = true;
    r.setMaterial(own);
    r.setMaterial(glass);
    EXPECT_EQ(r.material(), glass);
    EXPECT_EQ(r.originalMaterial(), own);
    r.setMaterial(glass);  // swapped twice: still the same one to go back to
    r.restoreMaterial();
    EXPECT_EQ(r.material(), own);
    EXPECT_FLOAT_EQ(glass->color().a, 0.3f);
    EXPECT_EQ(glass->getColor("_Missing"), engine::Vec4(1.0f));
}

std::shared_ptr<engine::AnimatorController> guardController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->states = {{"idle", 1.0f, true},
                 {"Walk", 1.0f, true},
                 {"standFire", 0.5f, false},
                 {"Dead", 2.0f, false}};
    c->rules = {{{"Dead"}, "Dead"}, {{"StandFireRifle"}, "standFire"}, {{"Walk"}, "Walk"}};
    return c;
}

// A floor top keeps its colour; each unit higher is lighter by the shade, never past white
// and never into the negative for a surface far below.
TEST(Material, TopsLightenWithHeightWithinWhite) {
    engine::Material top("top", engine::Vec4(0.5f, 0.5f, 0.5f, 0.8f));
    top.heightShade = 0.2f;
    EXPECT_FLOAT_EQ(top.colorAtHeight(0.5f).r, 0.5f);
    EXPECT_FLOAT_EQ(top.colorAtHeight(1.5f).r, 0.6f);
    EXPECT_FLOAT_EQ(top.colorAtHeight(2.5f).g, 0.7f);
    EXPECT_FLOAT_EQ(top.colorAtHeight(30.0f).b, 1.0f);
    EXPECT_GT(top.colorAtHeight(-30.0f).r, 0.0f);
    EXPECT_FLOAT_EQ(top.colorAtHeight(2.5f).a, 0.8f);
    engine::Material flat("flat", engine::Vec4(0.5f));
    EXPECT_EQ(flat.colorAtHeight(9.0f), flat.color());
}

// The ring lies flat between its radii and every triangle faces up, so the renderer's
// back-face culling keeps it when seen from above.
TEST(Mesh, RingLiesFlatFacingUp) {
    const auto ring = engine::Mesh::ring();
    ASSERT_FALSE(ring->indices.empty());
    for (const engine::Vec3& p : ring->positions) {
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        const float r = std::hypot(p.x, p.z);
        EXPECT_NEAR(r, r < 0.9f ? engine::Mesh::kRingInner : 1.0f, 1e-5f);
    }
    for (size_t t = 0; t + 2 < ring->indices.size(); t += 3) {
        const engine::Vec3 a = ring->positions[ring->indices[t]];
        const engine::Vec3 b = ring->positions[ring->indices[t + 1]];
        const engine::Vec3 c = ring->positions[ring->indices[t + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3;
    }
}

TEST(Animator, BooleansChooseTheStateByPriorityAndPlayRestartsIt) {
    engine::World world;
    auto& a = world.createObject("guard").addComponent<engine::Animator>();
    a.controller = guardController();
    world.runFrame(kDt);
    EXPECT_EQ(a.currentState(), "idle");
    EXPECT_FALSE(a.getBool("Walk"));

    a.setBool("Walk", true);
    EXPECT_EQ(a.currentState(), "Walk");
    for (int i = 0; i < 15; ++i) {
        world.runFrame(kDt);
    }
    EXPECT_NEAR(a.normalizedTime(), 1.5f, 1e-4f);  // a looping state keeps counting

    a.setBool("StandFireRifle", true);  // higher in the list than Walk
    EXPECT_EQ(a.currentState(), "standFire");
    for (int i = 0; i < 10; ++i) {
        world.runFrame(kDt);
    }
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1.0f);  // a one-shot state stops at its end
    a.play("standFire");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.0f);
    world.runFrame(kDt);
    EXPECT_NEAR(a.normalizedTime(), 0.2f, 1e-4f);

    a.setBool("StandFireRifle", false);
    a.setBool("Dead", true);
    EXPECT_EQ(a.currentState(), "Dead");
    a.setBool("Dead", false);
    a.setBool("Walk", false);
    EXPECT_EQ(a.currentState(), "idle");
}

TEST(ParticleEffect, PlaysForItsDurationOrLoops) {
    engine::World world;
    auto& flash = world.createObject("flash").addComponent<engine::ParticleEffect>();
    flash.duration = 0.25f;
    auto& smoke = world.createObject("smoke").addComponent<engine::ParticleEffect>();
    smoke.duration = 0.25f;
    smoke.loop = true;
    EXPECT_TRUE(flash.isPlaying());  // plays on awake
    for (int i = 0; i < 4; ++i) {
        world.runFrame(kDt);
    }
    EXPECT_FALSE(flash.isPlaying());
    EXPECT_TRUE(smoke.isPlaying());
    EXPECT_LT(smoke.age(), 0.25f);
    smoke.stop();
    EXPECT_FALSE(smoke.isPlaying());
    flash.play();
    EXPECT_TRUE(flash.isPlaying());
    EXPECT_FLOAT_EQ(flash.age(), 0.0f);
}

TEST(Camera, ScreenPointsAndRaysMeet) {
    engine::World world;
    engine::GameObject& o = world.createObject("cam");
    o.transform().setPosition({0, 10, -10});
    o.transform().lookAt({0, 0, 0});
    auto& cam = o.addComponent<engine::Camera>();
    o.addComponent<engine::Camera>().targetTexture =
        std::make_shared<engine::RenderTexture>(64, 64);
    EXPECT_EQ(engine::Camera::main(world), &cam);  // the one drawing to the screen

    const engine::Ray centre = cam.screenPointToRay({640, 360}, 1280, 720);
    EXPECT_NEAR(centre.direction.y, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(centre.direction.z, std::sqrt(0.5f), 1e-4f);
    const engine::Vec3 target(3, 0, 2);
    const engine::Vec3 s = cam.worldToScreenPoint(target, 1280, 720);
    EXPECT_GT(s.x, 640.0f);  // +x is to the right on screen
    const engine::Ray back = cam.screenPointToRay({s.x, s.y}, 1280, 720);
    const engine::Vec3 toTarget = glm::normalize(target - back.origin);
    EXPECT_NEAR(glm::dot(back.direction, toTarget), 1.0f, 1e-5f);
    EXPECT_LT(cam.worldToScreenPoint({0, 20, -20}, 1280, 720).z, 0.0f);  // behind it
}

TEST(Drawables, ListFollowsWakingAndDestruction) {
    engine::World world;
    engine::GameObject& a = world.createObject("a");
    a.addComponent<engine::MeshRenderer>();
    engine::GameObject& hidden = world.createObject("hidden");
    hidden.setActive(false);
    hidden.addComponent<engine::MeshRenderer>();
    EXPECT_EQ(world.drawables(engine::Drawable::Kind::Mesh).size(),
              1u);  // the inactive one has not woken
    hidden.setActive(true);
    EXPECT_EQ(world.drawables(engine::Drawable::Kind::Mesh).size(), 2u);
    world.destroy(a);
    world.runFrame(kDt);
    ASSERT_EQ(world.drawables(engine::Drawable::Kind::Mesh).size(), 1u);
    EXPECT_EQ(&world.drawables(engine::Drawable::Kind::Mesh).front()->gameObject(), &hidden);
}

// The renderer redraws still renderers only when the world's change epoch of their kind
// moves, so every way one can come to look different must move it, and the everyday
// changes around them (a guard walking, a marker blinking) must not.
TEST(Drawables, ChangeEpochMovesWhenAStillRendererMayLookDifferent) {
    constexpr engine::Drawable::Kind kStill = engine::Drawable::Kind::StaticMesh;
    engine::World world;
    engine::GameObject& level = world.createObject("level");
    engine::GameObject& block = world.createObject("block", &level.transform());
    block.setActive(false);  // wakes, and files itself as still, once switched on
    auto& r = block.addComponent<engine::MeshRenderer>();
    r.isStatic = true;
    r.mesh = engine::Mesh::cube();
    r.setMaterial(std::make_shared<engine::Material>("stone"));
    block.setActive(true);
    engine::GameObject& guard = world.createObject("guard");
    guard.addComponent<engine::MeshRenderer>();
    engine::GameObject& marker = world.createObject("marker");
    world.runFrame(kDt);
    ASSERT_EQ(world.drawables(kStill).size(), 1u);

    const auto glass = std::make_shared<engine::Material>("glass");
    const struct {
        const char* change;
        std::function<void()> make;
        bool moves;
    } cases[] = {
        {"the block moved",
         [&] {
             block.transform().setPosition({1, 0, 0});
         },
         true},
        {"the level above it moved",
         [&] {
             level.transform().setPosition({0, 2, 0});
         },
         true},
        {"it took another material", [&] { r.setMaterial(glass); }, true},
        {"it took its own back", [&] { r.restoreMaterial(); }, true},
        {"the renderer was disabled", [&] { r.setEnabled(false); }, true},
        {"it was disabled again", [&] { r.setEnabled(false); }, false},
        {"the level was switched off", [&] { level.setActive(false); }, true},
        {"and on", [&] { level.setActive(true); }, true},
        {"a moving renderer moved",
         [&] {
             guard.transform().setPosition({5, 0, 5});
         },
         false},
        {"an empty object blinked", [&] { marker.setActive(!marker.activeSelf()); }, false},
    };
    for (const auto& c : cases) {
        const std::uint64_t before = world.drawablesChangeEpoch(kStill);
        c.make();
        EXPECT_EQ(world.drawablesChangeEpoch(kStill) != before, c.moves) << c.change;
    }
}

}  // namespace
