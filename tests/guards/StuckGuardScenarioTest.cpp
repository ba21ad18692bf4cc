// The whole game on a fixture level of two rooms, a wall between them open only at the
// blue guard's own gate: a guard that walks straight at its patrol point and gets nowhere
// for 2 s asks for a route there, so the guard walked through its gate at gunpoint
// and let go comes back to its patrol instead of pressing against the wall for good.

#include <gtest/gtest.h>

#include <cmath>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "characters/Player.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"

namespace {

using engine::Vec3;
using guards::EvilGard;
using testing_support::kDt;
using State = EvilGard::GuardState;

// The guard patrols (16, 15) to (13, 15) in the west room; the wall stands at x 19.5 to
// 20.5, open only at z 9.5 to 12.5, where the gate's beams are. The member waits in the
// west room's far corner, out of its sight.
class StuckGuard : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::startFixtureLevel(world, data, "stuck-guard"));
        for (int i = 0; i < 30; ++i) {
            world.runFrame(kDt);
        }
        game::InGameManager& hub = *game::InGameManager::GetInstance(world);
        guard = hub.allEvilGard()[0].get();
        member = hub.allPlayer()[0].get();
    }
    double now() const { return world.time().fixedTime(); }
    // Horizontal distance to the nearer of the two patrol points.
    float offPatrol() const {
        const Vec3 at = guard->transform().position();
        return std::min(std::hypot(at.x - 16.0f, at.z - 15.0f),
                        std::hypot(at.x - 13.0f, at.z - 15.0f));
    }

    testing_support::TempDir data{"stuck-guard"};
    engine::World world;
    EvilGard* guard = nullptr;
    characters::Player* member = nullptr;
};

TEST_F(StuckGuard, AGuardLetGoBeyondItsGateComesBackToItsPatrol) {
    // Through its gate at gunpoint: it is held in the east room.
    guard->transform().setPosition({24.0f, guard->transform().position().y, 14.0f});
    ASSERT_EQ(guard->GunPointOrder(*member), guards::GuardCommandTaskType::Stop);
    for (int i = 0; i < 120 && guard->guardState != State::HoldedGunPointStop; ++i) {
        world.runFrame(kDt);
    }
    ASSERT_EQ(guard->guardState, State::HoldedGunPointStop);
    // Let go: 5 s without an order, then it looks at where it was stopped.
    while (guard->guardState == State::HoldedGunPointStop && now() < 20.0) {
        world.runFrame(kDt);
    }
    ASSERT_EQ(guard->guardState, State::Patrol) << "released";
    ASSERT_GT(guard->transform().position().x, 20.5f) << "beyond the wall";
    const double released = now();
    // The noise (0.7 s, 1.5 s turning, the walk), the 4.5 s look round, and the way home.
    while (now() - released < 25.0 &&
           !(guard->guardState == State::Patrol && guard->patrolWaiting && offPatrol() < 0.3f)) {
        world.runFrame(kDt);
    }
    EXPECT_LT(now() - released, 25.0)
        << "still away from its patrol, at x " << guard->transform().position().x;
    EXPECT_LT(guard->transform().position().x, 19.5f) << "back in its own room";
    EXPECT_EQ(guard->guardState, State::Patrol);
}

// Patrolling straight at a point behind the wall, the guard presses against it; 2 s after
// it last got anywhere it asks for the way round, not before.
TEST_F(StuckGuard, TwoSecondsWithoutGettingAnywhereAsksForARoute) {
    guard->transform().setPosition({22.5f, guard->transform().position().y, 15.0f});
    ASSERT_EQ(guard->guardState, State::Patrol);
    float lastX = guard->transform().position().x;
    double pressed = -1.0;
    for (int i = 0; i < 300 && pressed < 0.0; ++i) {
        world.runFrame(kDt);
        const float x = guard->transform().position().x;
        if (std::abs(x - lastX) < 1e-4f && guard->patrolWaiting == false && x > 20.5f) {
            pressed = now();
        }
        lastX = x;
    }
    ASSERT_GE(pressed, 0.0) << "never reached the wall";
    while (now() - pressed < 1.8) {
        world.runFrame(kDt);
        ASSERT_EQ(guard->guardState, State::Patrol) << now() - pressed << " s at the wall";
    }
    while (now() - pressed < 2.1 && guard->guardState == State::Patrol) {
        world.runFrame(kDt);
    }
    EXPECT_EQ(guard->guardState, State::PathingBackToPatrol);
    EXPECT_NEAR(now() - pressed, 2.0, 0.1);
    // The route takes it round through its gate to the point it walked at.
    for (int i = 0; i < 60 * 15 && guard->transform().position().x > 19.5f; ++i) {
        world.runFrame(kDt);
    }
    EXPECT_LT(guard->transform().position().x, 19.5f) << "through the gate";
}

}  // namespace
