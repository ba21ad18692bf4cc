// A noise reaching a guard: one reaction at a time, so the callers that repeat a noise every
// frame (a guard sharing the alarm, a squad member calling) do not pile reactions up.

#include <gtest/gtest.h>

#include <vector>

#include "engine/World.h"
#include "guards/CommandedTask.h"
#include "guards/EvilGard.h"
#include "guards/GuardCommandTaskType.h"

namespace {

using engine::Vec3;
using guards::EvilGard;
using guards::GuardCommandTaskType;
using Kind = GuardCommandTaskType;

std::vector<Kind> kinds(const EvilGard& guard) {
    std::vector<Kind> list;
    for (const guards::CommandedTask& task : guard.commandedTaskList) {
        list.push_back(task.m_type);
    }
    return list;
}

class Noise : public testing::Test {
protected:
    engine::World world;
    EvilGard& guard = world.createObject("guard").addComponent<EvilGard>();
};

TEST_F(Noise, AFirstNoiseQueuesAPauseTheAnswerAndTheWalkToIt) {
    guard.playerCalled({3, 0, 4});
    ASSERT_EQ(kinds(guard), (std::vector<Kind>{Kind::Delay, Kind::HoldOnSound, Kind::HearPlayer}));
    EXPECT_DOUBLE_EQ(guard.commandedTaskList[0].m_taskDelay, 0.7);
    EXPECT_EQ(guard.lastTimeHeardPlayerPosition, Vec3(3, 0, 4));
    EXPECT_TRUE(guard.lastPlayerPostionChanged);
}

TEST_F(Noise, IsIgnoredWhileAReactionIsQueuedOrTheGuardWalksToANoise) {
    const Vec3 earlier{1, 0, 1};
    struct Case {
        const char* name;
        EvilGard::GuardState state;
        std::vector<Kind> queued;
        bool reacts;
    };
    const Case cases[] = {
        {"its pause worked off",
         EvilGard::GuardState::Patrol,
         {Kind::HoldOnSound, Kind::HearPlayer},
         false},
        {"only the walk left", EvilGard::GuardState::Patrol, {Kind::HearPlayer}, false},
        {"walking to a noise", EvilGard::GuardState::PathingToPlayerBlind, {}, false},
        {"answering a gunpoint order",
         EvilGard::GuardState::Patrol,
         {Kind::Delay, Kind::Text, Kind::OkiSound, Kind::Stop},
         true},
        {"asleep", EvilGard::GuardState::Sleep, {}, true},
        {"back from a noise", EvilGard::GuardState::InspectLocation, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guard.guardState = c.state;
        guard.commandedTaskList.clear();
        for (Kind k : c.queued) {
            guard.commandedTaskList.emplace_back(k, 0.0);
        }
        guard.lastTimeHeardPlayerPosition = earlier;
        guard.lastPlayerPostionChanged = false;

        guard.playerCalled({6, 0, 2});

        std::vector<Kind> expected = c.queued;
        if (c.reacts) {
            expected.insert(expected.end(), {Kind::Delay, Kind::HoldOnSound, Kind::HearPlayer});
        }
        EXPECT_EQ(kinds(guard), expected);
        EXPECT_EQ(guard.lastTimeHeardPlayerPosition, c.reacts ? Vec3(6, 0, 2) : earlier);
        EXPECT_EQ(guard.lastPlayerPostionChanged, c.reacts);
    }
}

TEST_F(Noise, ANoiseRepeatedEveryFrameQueuesOneReaction) {
    for (int frame = 0; frame < 5; ++frame) {
        guard.playerCalled({2.0f + static_cast<float>(frame), 0, 2});
    }
    EXPECT_EQ(kinds(guard), (std::vector<Kind>{Kind::Delay, Kind::HoldOnSound, Kind::HearPlayer}));
    EXPECT_EQ(guard.lastTimeHeardPlayerPosition, Vec3(2, 0, 2))
        << "the first noise is the one heard";
}

}  // namespace
