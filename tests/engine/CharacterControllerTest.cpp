// The capsule controller on small block worlds: walls, slides, steps, slopes, ledges,
// platforms, other controllers, crowds started on one spot and height changes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "PhysicsWorld.h"

using namespace testing_support;
using engine::Vec3;

namespace {

constexpr double kDt = 1.0 / 60.0;
const Vec3 kGravityStep{0.0f, -0.2f, 0.0f};  // what a walking character adds each frame

// Walks `frames` frames with `step` per frame (gravity added), one frame each.
std::uint32_t walk(engine::World& world, engine::CharacterController& cc, Vec3 step, int frames,
                   std::vector<bool>* grounded = nullptr) {
    std::uint32_t all = 0;
    for (int i = 0; i < frames; ++i) {
        world.beginFrame(kDt);
        all |= cc.move(step + kGravityStep);
        if (grounded != nullptr) {
            grounded->push_back(cc.isGrounded());
        }
        world.simulate();
        world.endFrame();
    }
    return all;
}

Vec3 feet(const engine::CharacterController& cc) {
    return cc.gameObject().transform().position();
}

void expectFeetWithin(const engine::CharacterController& cc, Vec3 min, Vec3 max) {
    const Vec3 p = feet(cc);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(p[axis], min[axis]) << "axis " << axis;
        EXPECT_LE(p[axis], max[axis]) << "axis " << axis;
    }
}

struct WalkCase {
    const char* name;
    std::function<void(engine::World&)> build;
    Vec3 step;
    int frames;
    Vec3 expectMin;
    Vec3 expectMax;
};

TEST(CharacterController, WalksTheBlockWorldAsItShould) {
    const WalkCase cases[] = {
        {"into a wall stops at the wall",
         [](engine::World& w) {
             box(w, {2.5f, 0, -3}, {3.5f, 2, 3});
         },
         {0.1f, 0, 0},
         60,
         {1.9f, -0.05f, -0.01f},
         {2.0f, 0.05f, 0.01f}},
        {"diagonally along a wall slides",
         [](engine::World& w) {
             box(w, {2.5f, 0, -3}, {3.5f, 2, 6});
         },
         {0.05f, 0, 0.05f},
         60,
         {1.9f, -0.05f, 2.9f},
         {2.0f, 0.05f, 3.01f}},
        {"a 0.3 step is climbed",
         [](engine::World& w) {
             box(w, {1.5f, 0, -3}, {4.5f, 0.3f, 3});
         },
         {0.05f, 0, 0},
         60,
         {2.9f, 0.28f, -0.01f},
         {3.01f, 0.33f, 0.01f}},
        {"a one-unit block is not",
         [](engine::World& w) {
             box(w, {1.5f, 0, -3}, {4.5f, 1.0f, 3});
         },
         {0.05f, 0, 0},
         60,
         {0.9f, -0.05f, -0.01f},
         {1.0f, 0.05f, 0.01f}},
        {"a 45 degree ramp rising one unit is walked up",
         [](engine::World& w) {
             wedge(w, 1.0f, 1.0f, 1.0f);
             box(w, {2.0f, 0, -1.5f}, {5.0f, 1.0f, 1.5f});
         },
         {0.05f, 0, 0},
         80,
         {3.9f, 0.98f, -0.01f},
         {4.01f, 1.05f, 0.01f}},
        {"a 60 degree slope is not",
         [](engine::World& w) { wedge(w, 1.0f, 0.577f, 1.0f); },
         {0.05f, 0, 0},
         60,
         {0.4f, -0.05f, -0.01f},
         {1.05f, 0.1f, 0.01f}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        floorBlocks(world, -3, 6, -3, 6);
        c.build(world);
        auto& cc = walker(world, {0, 0, 0});
        walk(world, cc, c.step, c.frames);
        expectFeetWithin(cc, c.expectMin, c.expectMax);
    }
}

// A probe stands for a move, a move by zero and the object put back: the same flags, and
// the controller left as that leaves it, so that the next move goes the same way.
TEST(CharacterController, AProbeReportsWhatAMoveWouldAndMovesNothing) {
    struct ProbeCase {
        const char* name;
        Vec3 feet;
        Vec3 delta;
        std::uint32_t expect;
    };
    const ProbeCase cases[] = {
        {"standing on the floor, down", {0, 0, 0}, {0, -0.02f, 0}, engine::CollisionBelow},
        {"in the air, down", {0, 1.5f, 0}, {0, -0.02f, 0}, engine::CollisionNone},
        {"against the wall, across", {1.9f, 0, 0}, {0.2f, 0, 0}, engine::CollisionSides},
        {"under the low roof, up", {-2, 0, 0}, {0, 0.3f, 0}, engine::CollisionAbove},
        {"beside another walker, down", {0.3f, 0, 2}, {0, -0.02f, 0}, engine::CollisionBelow},
    };
    // Two copies of one world: one probed, one moved and put back.
    auto build = [](engine::World& world, Vec3 at) -> engine::CharacterController& {
        floorBlocks(world, -3, 6, -3, 6);
        box(world, {2.5f, 0, -1}, {3.5f, 2, 1});    // a wall
        box(world, {-3, 2.1f, -1}, {-1, 2.5f, 1});  // a roof just above a walker's head
        walker(world, {0, 0, 2}, "other");
        auto& cc = walker(world, at);
        return cc;
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World probed;
        engine::World moved;
        auto& a = build(probed, c.feet);
        auto& b = build(moved, c.feet);
        for (engine::World* w : {&probed, &moved}) {
            w->runFrame(kDt);
        }
        probed.beginFrame(kDt);
        moved.beginFrame(kDt);
        const std::uint32_t flags = a.probe(c.delta);
        const Vec3 before = feet(b);
        const std::uint32_t movedFlags = b.move(c.delta);
        b.move(Vec3(0.0f));
        b.gameObject().transform().setPosition(before);
        EXPECT_EQ(flags, c.expect);
        EXPECT_EQ(flags, movedFlags);
        EXPECT_EQ(feet(a), c.feet) << "a probe moves nothing";
        EXPECT_EQ(a.collisionFlags(), b.collisionFlags());
        EXPECT_EQ(a.velocity(), b.velocity());
        // The next real move goes the same way from both.
        EXPECT_EQ(a.move({0.05f, -0.2f, 0}), b.move({0.05f, -0.2f, 0}));
        EXPECT_EQ(feet(a), feet(b));
    }
}

TEST(CharacterController, WalksDownTheRampAgainStayingGrounded) {
    engine::World world;
    floorBlocks(world, -3, 6, -3, 3);
    wedge(world, 1.0f, 1.0f, 1.0f);
    box(world, {2.0f, 0, -1.5f}, {5.0f, 1.0f, 1.5f});
    auto& cc = walker(world, {4.0f, 1.0f, 0});
    walk(world, cc, {0, 0, 0}, 3);
    std::vector<bool> grounded;
    walk(world, cc, {-0.05f, 0, 0}, 80, &grounded);
    EXPECT_NEAR(feet(cc).x, 0.0f, 0.05f);
    EXPECT_NEAR(feet(cc).y, 0.0f, 0.05f);
    EXPECT_EQ(std::count(grounded.begin(), grounded.end(), false), 0);
}

TEST(CharacterController, WalkingOffALedgeFallsUntilItLands) {
    engine::World world;
    floorBlocks(world, -3, 1, -1, 1);        // upper floor ends at x = 1.5
    floorBlocks(world, 2, 8, -1, 1, -2.0f);  // lower floor two units down
    auto& cc = walker(world, {0, 0, 0});
    std::vector<bool> grounded;
    const std::uint32_t flags = walk(world, cc, {0.05f, 0, 0}, 90, &grounded);
    EXPECT_TRUE(grounded.front());
    EXPECT_TRUE(grounded.back());
    EXPECT_NEAR(feet(cc).y, -2.0f, 0.05f);
    // Grounded, then airborne for a stretch, then grounded for good.
    const auto firstAir = std::find(grounded.begin(), grounded.end(), false);
    ASSERT_NE(firstAir, grounded.end());
    const auto landed = std::find(firstAir, grounded.end(), true);
    ASSERT_NE(landed, grounded.end());
    EXPECT_GE(landed - firstAir, 3);
    EXPECT_EQ(std::find(landed, grounded.end(), false), grounded.end());
    EXPECT_NE(flags & engine::CollisionBelow, 0u);
    EXPECT_LT(cc.velocity().y, 0.0f + 1e-3f);
}

TEST(CharacterController, IsNotCarriedByAKinematicBoxMovingUnderIt) {
    engine::World world;
    engine::GameObject& platform =
        box(world, {-2.0f, -1.0f, -2.0f}, {2.0f, 0.0f, 2.0f}, "platform");
    auto& cc = walker(world, {0, 0, 0});
    walk(world, cc, {0, 0, 0}, 5);
    for (int i = 0; i < 20; ++i) {
        platform.transform().translate({0.05f, 0, 0}, engine::Space::World);
        walk(world, cc, {0, 0, 0}, 1);
    }
    EXPECT_NEAR(feet(cc).x, 0.0f, 1e-3f);
    EXPECT_NEAR(feet(cc).y, 0.0f, 0.05f);
    EXPECT_TRUE(cc.isGrounded());
}

TEST(CharacterController, IsBlockedByAnotherControllerAndNotByADisabledOne) {
    engine::World world;
    floorBlocks(world, -3, 6, -3, 3);
    auto& a = walker(world, {0, 0, 0}, "a");
    auto& b = walker(world, {3, 0, 0}, "b");
    walk(world, a, {0.1f, 0, 0}, 40);
    EXPECT_NEAR(feet(a).x, 2.0f, 0.05f);  // radii 0.5 each, a skin apart
    EXPECT_NEAR(feet(b).x, 3.0f, 1e-4f);
    b.setEnabled(false);
    walk(world, a, {0.1f, 0, 0}, 20);
    EXPECT_GT(feet(a).x, 3.5f);
}

// Guard-sized capsules all started at the foot of a corner between two walls; the feet of
// each after `frames` frames of standing (gravity only).
std::vector<Vec3> crowdInACorner(int count, int frames) {
    engine::World world;
    floorBlocks(world, -4, 4, -4, 4);
    box(world, {0.5f, 0, -4.5f}, {1.5f, 2, 1.5f}, "wall x");
    box(world, {-4.5f, 0, 0.5f}, {1.5f, 2, 1.5f}, "wall z");
    std::vector<engine::CharacterController*> crowd;
    for (int i = 0; i < count; ++i) {
        auto& cc = walker(world, {0, 0, 0});
        cc.setRadius(0.3f);
        cc.setHeight(1.8f);
        cc.setCenter({0, 0.9f, 0});
        crowd.push_back(&cc);
    }
    for (int i = 0; i < frames; ++i) {
        world.beginFrame(kDt);
        for (engine::CharacterController* cc : crowd) {
            cc->move(kGravityStep);
        }
        world.simulate();
        world.endFrame();
    }
    std::vector<Vec3> at;
    at.reserve(crowd.size());
    for (const engine::CharacterController* cc : crowd) {
        at.push_back(feet(*cc));
    }
    return at;
}

TEST(CharacterController, ACrowdStartedOnOneSpotSpreadsOutAndStaysOnTheFloor) {
    for (const int count : {2, 20}) {
        SCOPED_TRACE(count);
        const std::vector<Vec3> at = crowdInACorner(count, 90);
        for (size_t i = 0; i < at.size(); ++i) {
            EXPECT_NEAR(at[i].y, 0.0f, 0.03f) << i;        // neither in the floor nor on the others
            EXPECT_LE(at[i].x, 0.5f - 0.3f + 1e-3f) << i;  // nor in a wall
            EXPECT_LE(at[i].z, 0.5f - 0.3f + 1e-3f) << i;
            for (size_t j = 0; j < i; ++j) {
                const Vec3 d = at[i] - at[j];
                EXPECT_GT(std::hypot(d.x, d.z), 0.9f * 0.6f) << i << " and " << j;
            }
        }
        EXPECT_EQ(at, crowdInACorner(count, 90)) << "the same every run";
    }
}

TEST(CharacterController, HeightChangesNeverLeaveItInTheFloor) {
    engine::World world;
    floorBlocks(world, -2, 2, -2, 2);
    auto& cc = walker(world, {0, 0, 0});
    cc.setRadius(0.3f);  // a crouch of 0.76 needs a capsule thinner than that
    walk(world, cc, {0, 0, 0}, 3);
    ASSERT_NEAR(feet(cc).y, 0.0f, 0.03f);

    cc.setHeight(0.76f);
    cc.setCenter({0, 0.38f, 0});
    walk(world, cc, {0.01f, 0, 0}, 3);
    EXPECT_NEAR(feet(cc).y, 0.0f, 0.03f);

    // Standing up with the crouched centre puts the capsule's foot 0.62 in the floor:
    // the next move lifts it out, straight up.
    cc.setHeight(2.0f);
    const float xBefore = feet(cc).x;
    walk(world, cc, {0, 0, 0}, 1);
    const float bottom = feet(cc).y + cc.center().y - 1.0f;
    EXPECT_GE(bottom, -1e-3f);
    EXPECT_LE(bottom, 0.05f);
    EXPECT_NEAR(feet(cc).x, xBefore, 1e-3f);
    cc.setCenter({0, 1.0f, 0});
    walk(world, cc, {0, 0, 0}, 30);
    EXPECT_NEAR(feet(cc).y, 0.0f, 0.03f);
    EXPECT_TRUE(cc.isGrounded());
}

TEST(CharacterController, ShrinkingTowardTheFeetOnAnEdgeKeepsItStandingThere) {
    engine::World world;
    floorBlocks(world, -2, 2, -2, 2);
    box(world, {0.5f, 0.0f, -0.5f}, {1.5f, 1.0f, 0.5f}, "step");
    auto& cc = walker(world, {0.42f, 1.02f, 0.0f});  // its middle just off the step's edge
    cc.setRadius(0.3f);
    walk(world, cc, {0, 0, 0}, 3);
    ASSERT_NEAR(feet(cc).y, 1.0f, 0.03f) << "stands on the edge";
    // A crouch: the capsule shrinks around the feet.
    cc.setHeight(0.76f);
    cc.setCenter({0, 0, 0});
    walk(world, cc, {0, 0, 0}, 30);
    EXPECT_GT(feet(cc).y, 1.0f) << "still up on the step, not pushed off it";
    EXPECT_NEAR(feet(cc).x, 0.42f, 0.05f);
}

// A laser beam's box: thin, and a barrier, not ground.
engine::GameObject& barrier(engine::World& world, Vec3 min, Vec3 max) {
    engine::GameObject& o = box(world, min, max, "beam", false, "LaserBox");
    o.getComponent<engine::BoxCollider>()->standable = false;
    return o;
}

TEST(CharacterController, ABarrierStopsItFromTheSideButIsNeverGround) {
    struct Case {
        const char* name;
        Vec3 start;
        Vec3 step;
        float barrierLow;  // the beam's bottom; it is 0.1 high and crosses x = 1 .. 1.1
        Vec3 expectMin;
        Vec3 expectMax;
    };
    const Case cases[] = {
        {"dropped onto a beam falls through it to the floor",
         {1.05f, 1.6f, 0},
         {0, 0, 0},
         1.4f,
         {1.04f, -0.01f, -0.01f},
         {1.06f, 0.03f, 0.01f}},
        {"a beam at step height is not stepped onto",
         {0, 0, 0},
         {0.05f, 0, 0},
         0.2f,
         {0.6f, -0.01f, -0.01f},
         {0.7f, 0.03f, 0.01f}},
        {"a beam at the waist stops it",
         {0, 0, 0},
         {0.05f, 0, 0},
         0.8f,
         {0.6f, -0.01f, -0.01f},
         {0.7f, 0.03f, 0.01f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        floorBlocks(world, -3, 6, -3, 6);
        barrier(world, {1.0f, c.barrierLow, -3}, {1.1f, c.barrierLow + 0.1f, 3});
        auto& cc = walker(world, c.start);
        cc.setRadius(0.3f);
        walk(world, cc, c.step, 60);
        expectFeetWithin(cc, c.expectMin, c.expectMax);
    }
}

// A travelling box (a platform's block) moved into the capsule, then a change of shape
// that asks for the push out: it never goes into the floor or the wall beyond.
TEST(CharacterController, OutOfATravellingSolidOnlyAsFarAsTheStillOnesLetIt) {
    struct Case {
        const char* name;
        Vec3 platformMin;
        Vec3 platformMax;
    };
    const Case cases[] = {
        {"a platform come down over its legs", {-0.5f, 0.1f, -0.5f}, {0.5f, 1.1f, 0.5f}},
        {"a platform come in from the side against the wall",
         {-0.9f, 0.1f, -0.5f},
         {0.1f, 1.1f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        floorBlocks(world, -3, 3, -3, 3);
        box(world, {0.35f, 0, -3}, {1.35f, 3, 3}, "wall");
        auto& cc = walker(world, {0.0f, 0.0f, 0.0f});
        cc.setRadius(0.3f);
        walk(world, cc, {0, 0, 0}, 3);
        engine::GameObject& platform = box(world, c.platformMin, c.platformMax, "platform");
        platform.getComponent<engine::BoxCollider>()->travels = true;
        walk(world, cc, {0, 0, 0}, 2);
        // A crouch: the capsule shrinks around the feet.
        cc.setHeight(0.76f);
        cc.setCenter({0, 0.38f, 0});
        walk(world, cc, {0, 0, 0}, 60);
        const Vec3 p = feet(cc);
        EXPECT_GE(p.y, -0.01f) << "not in the floor";
        EXPECT_LE(p.x, 0.35f - 0.3f + 0.01f) << "not in the wall";
    }
}

}  // namespace
