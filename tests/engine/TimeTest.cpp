// Frame time and fixed time as the frame loop advances them.

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/World.h"

namespace {

// Expected state after `frames` calls to runFrame(dt). The first frame runs at time 0, so
// frameTime is (frames - 1) * dt.
struct TimeCase {
    int frames;
    double dt;
    double frameTime;
    double fixedTime;
    std::int64_t fixedSteps;
};

TEST(Time, FixedTimeIsTheLastFixedStepAtOrBeforeFrameTime) {
    const TimeCase cases[] = {
        {1, 1.0 / 60.0, 0.0, 0.0, 0},  // frame 0 runs at time 0, before any step
        {2, 1.0 / 60.0, 1.0 / 60.0, 0.0, 0},
        {3, 1.0 / 60.0, 2.0 / 60.0, 0.02, 1},
        {7, 1.0 / 60.0, 0.1, 0.1, 5},  // 6/60 exactly on a step
        {61, 1.0 / 60.0, 1.0, 1.0, 50},
        {601, 1.0 / 60.0, 10.0, 10.0, 500},
        {4, 0.05, 0.15, 0.14, 7},  // several steps in one frame
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.dt);
        engine::World world;
        int steps = 0;
        // Counts the steps from outside, so the world's own step counter is checked against the
        // hook calls that really happened.
        world.addFixedStepHook([&] { ++steps; });
        for (int i = 0; i < c.frames; ++i) {
            world.runFrame(c.dt);
        }
        // Frame numbers start at 0, so three calls leave the number at 2.
        EXPECT_EQ(world.time().frame(), c.frames - 1);
        EXPECT_NEAR(world.time().frameTime(), c.frameTime, 1e-9);
        // Four frames of 0.05 end at 0.15: seven steps of 0.02 reach 0.14, and an eighth would
        // pass the frame time at 0.16.
        EXPECT_NEAR(world.time().fixedTime(), c.fixedTime, 1e-9);
        EXPECT_EQ(world.time().fixedStepCount(), c.fixedSteps);
        EXPECT_EQ(steps, c.fixedSteps);
    }
}

TEST(Clock, SeededClockStartsAtTheSeedAndFollowsGameTime) {
    engine::World world(1234567);
    EXPECT_EQ(world.clock().nowMillis(), 1234567);
    // It takes 61 frames to reach one second, because the first adds no time: the last runs at
    // 60/60 s, 1000 ms after the seed.
    for (int i = 0; i < 61; ++i) {
        world.runFrame(1.0 / 60.0);
    }
    EXPECT_EQ(world.clock().nowMillis(), 1234567 + 1000);
    world.setClock(std::make_unique<engine::ManualClock>(5));
    EXPECT_EQ(world.clock().nowMillis(), 5);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    engine::Random a(20001);
    engine::Random b(20001);
    engine::Random c(20002);
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 3);
        EXPECT_EQ(x, b.range(0, 3));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 3);
        differ += c.range(0, 1000) != engine::Random(20001).range(0, 1000) ? 1 : 0;
        const float f = a.value();
        // b must draw whenever a does, or the two would be out of step at the next range
        // comparison.
        b.value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
    }
    EXPECT_GT(differ, 90);
    // An empty range gives back its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
    // Reference outputs: the sequence must not change between builds or machines, or
    // recorded runs would no longer replay.
    engine::Random ref(42);
    EXPECT_EQ(ref.nextU32(), 3413346080u);
    EXPECT_EQ(ref.nextU32(), 3508673569u);
    EXPECT_EQ(ref.nextU32(), 3540666473u);
}

}  // namespace
