// The danger view draws the truth: a guard's fan ends exactly where its sight test stops
// seeing (the cone's narrowing edges and its far end), stops at a wall but not at a squad
// member, agrees with the guard's own sight test for a member standing and crouched (in the
// open, behind low cover, behind a wall, out of reach, off to the side), says by its colour
// whether the guard is calm, counting or fighting, and is gone for a guard that sees
// nothing; the noise rings have the radii the noise code uses and show while, and only
// while, that code makes its noise.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FixtureLevel.h"
#include "PhysicsWorld.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "characters/Player.h"
#include "characters/inputPlayer.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/DangerView.h"
#include "guards/EvilGard.h"
#include "guards/GuardSight.h"

namespace {

using engine::Vec3;
using guards::DangerView;
using guards::EvilGard;
using testing_support::kDt;

constexpr float kEyeHeight = 1.6f;

// Point in triangle on the floor plane (x, z).
bool inTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    auto side = [](Vec3 u, Vec3 v, Vec3 w) {
        return (v.x - u.x) * (w.z - u.z) - (v.z - u.z) * (w.x - u.x);
    };
    const float d1 = side(a, b, p);
    const float d2 = side(b, c, p);
    const float d3 = side(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// The mesh of `drawing` (null: nothing drawn) covers the floor point under `p`.
bool meshCovers(const engine::GameObject* drawing, Vec3 p) {
    if (drawing == nullptr) {
        return false;
    }
    const engine::Mesh& mesh = *drawing->getComponent<engine::MeshRenderer>()->mesh;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto at = [&](size_t k) {
            return drawing->transform().transformPoint(mesh.positions[mesh.indices[i + k]]);
        };
        if (inTriangle(p, at(0), at(1), at(2))) {
            return true;
        }
    }
    return false;
}

class DangerViewTest : public testing::Test {
protected:
    // A guard standing still (its own frame step is off) at `feet`, facing `yaw`.
    EvilGard& guardAt(Vec3 feet, float yaw) {
        engine::GameObject& o = world.createObject("Guard");
        o.transform().setPosition(feet);
        o.transform().setEulerAngles({0.0f, yaw, 0.0f});
        engine::GameObject& eyes = world.createObject("eyePosition", &o.transform());
        eyes.transform().setLocalPosition({0.0f, kEyeHeight, 0.0f});
        auto& guard = o.addComponent<EvilGard>();
        guard.eyePosition = engine::Handle<engine::GameObject>(&eyes);
        guard.setEnabled(false);
        return guard;
    }

    void frame() { world.runFrame(kDt); }

    // The drawn fan covers the floor point under `p`.
    bool covered(const EvilGard& guard, Vec3 p) { return meshCovers(view.fanOf(guard), p); }

    engine::World world;
    DangerView& view = world.createObject("Danger").addComponent<DangerView>();
};

// Inside and outside the edge by a third of a degree, on both sides, near and far, and by
// a twentieth of a unit at the far end: the sight test and the drawing agree every time.
TEST_F(DangerViewTest, TheDrawnEdgeIsWhereTheSightTestStopsSeeing) {
    const float yaw = 30.0f;
    EvilGard& guard = guardAt({3.0f, 0.5f, -2.0f}, yaw);
    view.toggle();
    frame();
    const Vec3 eye = guard.eyePosition->transform().position();
    const Vec3 forward = guard.transform().forward();
    struct Probe {
        float distance;
        float angle;  // off the facing, degrees
    };
    std::vector<Probe> probes;
    for (float r : {0.8f, 2.5f, 4.0f, 6.0f, 7.5f}) {
        const float limit = guards::sightLimit(guard.seeAngle, r);
        for (float side : {-1.0f, 1.0f}) {
            probes.push_back({r, side * (limit - 0.3f)});
            probes.push_back({r, side * (limit + 0.3f)});
        }
    }
    probes.push_back({guard.seeDistance - 0.05f, 10.0f});
    probes.push_back({guard.seeDistance + 0.05f, 10.0f});
    probes.push_back({guard.seeDistance - 0.05f, -25.0f});
    probes.push_back({guard.seeDistance + 0.05f, -25.0f});
    int seen = 0;
    for (const Probe& p : probes) {
        const Vec3 head = eye + engine::yawToForward(yaw + p.angle) * p.distance;
        const bool inCone =
            guards::checkSight(eye, forward, head, guard.seeDistance, guard.seeAngle).inCone;
        EXPECT_EQ(covered(guard, head), inCone) << p.distance << " units, " << p.angle << " deg";
        seen += inCone ? 1 : 0;
    }
    EXPECT_EQ(seen, static_cast<int>(probes.size()) / 2) << "half the probes lie inside";
}

TEST_F(DangerViewTest, TheFanStopsAtAWallButNotAtASquadMember) {
    EvilGard& guard = guardAt({0.0f, 0.0f, 0.0f}, 0.0f);
    testing_support::box(world, {-6.0f, 0.0f, 4.0f}, {6.0f, 3.0f, 4.5f}, "wall");
    // A member between the guard and the wall, off to the left.
    engine::CharacterController& body = testing_support::walker(world, {-1.0f, 0.0f, 2.0f});
    body.gameObject().addComponent<characters::Player>().setEnabled(false);
    view.toggle();
    frame();
    const Vec3 eye = guard.eyePosition->transform().position();
    EXPECT_TRUE(covered(guard, {0.0f, 0.0f, 3.9f}));
    EXPECT_FALSE(covered(guard, {0.0f, 0.0f, 4.6f})) << "behind the wall";
    EXPECT_TRUE(guards::checkSight(eye, {0, 0, 1}, {0.0f, kEyeHeight, 4.6f}, guard.seeDistance,
                                   guard.seeAngle)
                    .inCone)
        << "only the wall hides it";
    EXPECT_TRUE(covered(guard, {-1.7f, 0.0f, 3.4f})) << "behind the member";
    const engine::GameObject* fan = view.fanOf(guard);
    ASSERT_NE(fan, nullptr);
    for (const Vec3& local : fan->getComponent<engine::MeshRenderer>()->mesh->positions) {
        EXPECT_LE(fan->transform().transformPoint(local).z, 4.0f + 1e-3f);
    }
}

TEST_F(DangerViewTest, ColoursFollowTheGuardsStateAndNothingShowsForOneThatSeesNothing) {
    EvilGard& guard = guardAt({0.0f, 0.0f, 0.0f}, 0.0f);
    using State = EvilGard::GuardState;
    struct Case {
        State state;
        int count;
        const engine::Vec4* colour;  // null: no fan
    };
    const Case cases[] = {
        {State::Patrol, 0, &view.calmColor},
        {State::Patrol, 4, &view.countingColor},
        {State::PathingToPlayer, 1, &view.countingColor},
        {State::Combat, 0, &view.combatColor},
        {State::GracePeriod, 10, &view.combatColor},
        {State::Dead, 0, nullptr},
        {State::Sleep, 3, nullptr},
        {State::Patrol, 0, &view.calmColor},
    };
    view.toggle();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "state " << static_cast<int>(c.state) << " count " << c.count);
        guard.guardState = c.state;
        guard.canSeePlayetCount = c.count;
        frame();
        const engine::GameObject* fan = view.fanOf(guard);
        ASSERT_EQ(fan != nullptr, c.colour != nullptr);
        if (fan == nullptr) {
            continue;
        }
        const engine::Vec4 fill = fan->getComponent<engine::MeshRenderer>()->material()->color();
        EXPECT_EQ(engine::Vec3(fill), engine::Vec3(*c.colour));
        EXPECT_GT(fill.a, 0.0f);
        EXPECT_LT(fill.a, 1.0f) << "the floor shows through";
    }
    view.toggle();
    frame();
    EXPECT_EQ(view.fanOf(guard), nullptr) << "off";
}

TEST_F(DangerViewTest, OnlyGuardsNearTheCamerasViewAreDrawn) {
    engine::GameObject& eye = world.createObject("Camera");
    eye.addComponent<engine::Camera>();
    eye.transform().setPosition({0.0f, 12.0f, -8.0f});
    eye.transform().lookAt({0.0f, 0.0f, 0.0f});
    EvilGard& near = guardAt({1.0f, 0.0f, 0.0f}, 0.0f);
    EvilGard& far = guardAt({200.0f, 0.0f, 150.0f}, 0.0f);
    view.toggle();
    frame();
    EXPECT_NE(view.fanOf(near), nullptr);
    EXPECT_EQ(view.fanOf(far), nullptr);
}

// The member's own move step makes the noise; the rings read what it did.
TEST_F(DangerViewTest, NoiseRingsHaveTheNoiseRadiiAndShowWhileTheNoiseIsMade) {
    engine::CharacterController& body = testing_support::walker(world, {2.0f, 0.0f, 1.0f});
    // The controls first: the member finds them when he wakes, as a template builds him.
    auto& input = body.gameObject().addComponent<characters::inputPlayer>();
    auto& member = body.gameObject().addComponent<characters::Player>();
    view.toggle();
    frame();  // both start: the controls find their body
    // A move with the stick at `stick`; whether the move step heard it as running.
    auto moveWith = [&](float stick) {
        world.beginFrame(kDt);
        world.input().setAxis("Vertical", stick);
        input.grounded = true;
        input.doMouve(true);
        const bool running = input.isRunning();
        world.simulate();
        world.endFrame();
        return running;
    };
    auto radius = [&](bool call) {
        const engine::GameObject* ring = view.ringOf(member, call);
        if (ring == nullptr) {
            return -1.0f;
        }
        const Vec3 c = member.transform().position();
        float least = 1e9f;
        float most = 0.0f;
        for (const Vec3& p : ring->getComponent<engine::LineRenderer>()->points) {
            const float r = std::hypot(p.x - c.x, p.z - c.z);
            least = std::min(least, r);
            most = std::max(most, r);
        }
        EXPECT_NEAR(least, most, 1e-3f) << "a circle round the member";
        return most;
    };

    ASSERT_TRUE(moveWith(1.0f));
    EXPECT_NEAR(radius(false), input.callGuardRunRange, 1e-3f);
    EXPECT_EQ(view.ringOf(member, true), nullptr);
    EXPECT_FALSE(moveWith(0.5f)) << "a walk is not heard";
    EXPECT_EQ(view.ringOf(member, false), nullptr);

    world.beginFrame(kDt);
    member.callGuard();
    world.simulate();
    world.endFrame();
    EXPECT_NEAR(radius(true), member.callGuardRange, 1e-3f);
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    EXPECT_EQ(view.ringOf(member, true), nullptr) << "a call shows only briefly";
}

// A guard on a fixture level looks down at a low wall and, beside it, a wall three blocks
// high. The member is put at each place, standing and then crouched, and the guard's own
// sight test is asked; the fan drawn for the member as he is must say the same, and the
// fainter shade must show where only the other posture would be seen.
TEST(DangerViewSight, TheFanSaysSeenExactlyWhereTheGuardsSightTestSees) {
    testing_support::TempDir data{"danger-view"};
    engine::World world;
    ASSERT_TRUE(testing_support::startFixtureLevel(world, data, "danger-view"));
    for (int i = 0; i < 60; ++i) {
        world.runFrame(kDt);  // the guard and the member settle on the floor, far apart
    }
    game::InGameManager& hub = *game::InGameManager::GetInstance(world);
    ASSERT_EQ(hub.allEvilGard().size(), 1u);
    EvilGard& guard = *hub.allEvilGard()[0];
    characters::Player& member = *hub.allPlayer()[0];
    guard.setEnabled(false);  // it only looks: no reaction turns it away
    DangerView& view = *world.find("Danger")->getComponent<DangerView>();
    view.toggle();
    const float floor = member.transform().position().y;
    ASSERT_NEAR(guard.transform().position().y, floor, 0.05f);

    struct Case {
        const char* label;
        float x;
        float z;
        bool standingSeen;
        bool crouchedSeen;
    };
    // The guard stands at (16, 15) facing -z, its eyes 1.6 above its feet; it sees 8 units
    // within 37.5 degrees less one per unit. The low wall spans x 10.5 to 15.5 at z 10.5 to
    // 11.5, the high one x 16.5 to 20.5.
    const Case cases[] = {
        {"in the open before the guard", 16.0f, 13.0f, true, true},
        {"in the open, off to the right", 15.2f, 13.2f, true, true},
        {"behind the low wall", 13.5f, 10.0f, true, false},
        {"behind the low wall, near its end", 14.8f, 9.7f, true, false},
        {"behind the high wall", 18.5f, 9.5f, false, false},
        {"out of reach", 16.0f, 6.0f, false, false},
        // The crouched head rides about 1.16 below the eyes (the crouched capsule holds the
        // member up off the floor): 7.93 across it is 8.01 from them, 7.87 across 7.96.
        {"at the far end: a standing head is in reach, a crouched one not", 16.0f, 7.07f, true,
         false},
        {"just inside the far end, crouched or not", 16.0f, 7.13f, true, true},
        {"outside the angle (53 degrees, 5 units away)", 20.0f, 12.0f, false, false},
    };
    for (const bool crouched : {false, true}) {
        if (crouched) {
            world.beginFrame(kDt);
            world.input().setButton("Crouch", true);
            world.simulate();
            world.endFrame();
            world.input().setButton("Crouch", false);
            for (int i = 0; i < 5; ++i) {
                world.runFrame(kDt);
            }
        }
        ASSERT_EQ(member.input->isCrouched, crouched);
        // The crouched capsule rides a little higher than the standing one.
        const float height = member.transform().position().y;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.label << (crouched ? ", crouched" : ", standing"));
            member.transform().setPosition({c.x, height, c.z});
            world.runFrame(kDt);
            const Vec3 at = member.transform().position();
            ASSERT_NEAR(at.x, c.x, 0.02f);
            ASSERT_NEAR(at.z, c.z, 0.02f);
            const bool rule = guard.checkForEnemy();
            EXPECT_EQ(rule, crouched ? c.crouchedSeen : c.standingSeen) << "the sight test";
            const engine::GameObject* fan = view.fanOf(guard);
            ASSERT_NE(fan, nullptr);
            const engine::Transform* other = fan->transform().find("OtherPosture");
            ASSERT_NE(other, nullptr);
            const bool drawn = meshCovers(fan, at);
            // The fainter shade lies under the fill: it shows alone only outside it.
            const bool drawnOther = !drawn && meshCovers(&other->gameObject(), at);
            EXPECT_EQ(drawn, rule) << "the fan for the member as he is";
            const bool otherSeen = crouched ? c.standingSeen : c.crouchedSeen;
            EXPECT_EQ(drawnOther, otherSeen && !rule)
                << "the fainter shade: only the other posture";
        }
    }
}

}  // namespace
