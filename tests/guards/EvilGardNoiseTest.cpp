// A noise reaching a guard: one reaction at a time, so the callers that repeat a noise every
// frame (a guard sharing the alarm, a squad member calling) do not pile reactions up; on
// the squad's fixture level, the whole reaction: the pause, the answer, the turn, the walk
// there, the look around and the way back; and what sleep and death do to it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../characters/SquadFixture.h"
#include "engine/AudioSource.h"
#include "engine/Transform.h"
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

// [SECTION] The reaction on a level -------------------------------------------------------

using State = EvilGard::GuardState;

// Horizontal distance: a route's points stand at the cells' floor level.
float flat(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The turn from yaw `from` to yaw `to`, degrees in 0..360.
float turned(float from, float to) {
    const float d = std::fmod(to - from, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

class NoiseOnLevel : public testing_support::SquadLevel {
protected:
    // A guard with no eyes, so the squad members in the scene cannot change what it does.
    EvilGard& deafToSightGuard(Vec3 feet, float yaw, const std::string& pathId = "") {
        EvilGard& guard = guardAt(feet, yaw);
        guard.mapPathId = pathId;
        guard.seeDistance = 0.0f;
        frames(2);
        return guard;
    }
    double now() const { return world.time().fixedTime(); }
    // Frames until `done` holds or `seconds` have passed; whether it held.
    template <typename F>
    bool until(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i) {
            frames(1);
        }
        return done();
    }
};

TEST_F(NoiseOnLevel, PausesAnswersTurnsWalksThereLooksAroundAndWalksBackToItsPatrol) {
    const Vec3 noise{18.0f, 0.5f, 11.5f};
    hub().addGuardPathsFromMap({Vec3(19.0f, 0.5f, 15.0f)}, "east");
    EvilGard& guard = deafToSightGuard({16.0f, 0.5f, 15.0f}, 90.0f, "east");
    wait(2.5);  // past the first pause, on its way to its far point
    ASSERT_EQ(guard.guardState, State::Patrol);
    const Vec3 calledAt = guard.transform().position();
    ASSERT_GT(calledAt.x, 16.5f) << "walking its patrol";
    const double t0 = now();
    guard.playerCalled(noise);
    frames(1);

    // The pause: it stands, silent, for 0.7 s. Between two orders the queue rests a frame,
    // in which the guard's own behaviour, its patrol here, takes a step.
    const float aFrameOrTwo = 2.5f * guard.walkSpeed / 60.0f;
    ASSERT_TRUE(until([&] { return guard.HoldOn && guard.HoldOn->isPlaying(); }, 1.5));
    EXPECT_NEAR(now() - t0, 0.7, 0.06) << "answers after the pause";
    EXPECT_EQ(guard.HoldOn->clip, "audio/guard_hold_on.wav");
    EXPECT_LT(flat(guard.transform().position(), calledAt), aFrameOrTwo) << "stood meanwhile";
    EXPECT_FALSE(guard.isAlerted);

    ASSERT_TRUE(until([&] { return guard.guardState == State::PathingToPlayerBlind; }, 0.2));
    EXPECT_TRUE(guard.isAlerted);
    EXPECT_EQ(guard.LastGuardCommandTaskType, GuardCommandTaskType::Nothing);
    const double heard = guard.lastTimeHeardPlayer;
    EXPECT_NEAR(heard, now(), 0.03);

    // For 1.5 s it only turns toward the noise.
    ASSERT_TRUE(until([&] { return now() - heard >= 1.4; }, 2.0));
    const Vec3 toNoise = glm::normalize(Vec3(noise.x - calledAt.x, 0.0f, noise.z - calledAt.z));
    EXPECT_GT(glm::dot(guard.transform().forward(), toNoise), 0.999f) << "faces the noise";
    EXPECT_LT(flat(guard.transform().position(), calledAt), aFrameOrTwo) << "has not set off";
    EXPECT_FALSE(guard.pathCalculating || guard.pathCalculated) << "asks for no route yet";

    // Then it runs there; a second noise on the way changes nothing.
    ASSERT_TRUE(until([&] { return flat(guard.transform().position(), calledAt) > 0.3f; }, 1.0));
    guard.playerCalled({12.0f, 0.5f, 14.0f});
    EXPECT_TRUE(guard.commandedTaskList.empty());
    EXPECT_EQ(guard.lastTimeHeardPlayerPosition, noise);
    ASSERT_TRUE(until([&] { return guard.guardState == State::InspectLocation; }, 5.0));
    EXPECT_LT(flat(guard.transform().position(), noise), 0.6f) << "arrived at the noise";
    EXPECT_FALSE(guard.pathCalculating || guard.pathCalculated);
    EXPECT_FALSE(guard.lookedLeft || guard.lookedRight);
    const double arrived = now();
    EXPECT_NEAR(guard.arrivedTimeInspect, arrived, 0.03);

    // It looks around: a quarter turn at 1.5 s, a half turn more at 3 s, back at 4.5 s.
    const float yaw0 = guard.transform().eulerAngles().y;
    const Vec3 inspectAt = guard.transform().position();
    struct Look {
        double at;
        float turn;
    };
    for (const Look look : {Look{1.4, 0.0f}, Look{1.6, 90.0f}, Look{2.9, 90.0f}, Look{3.1, 270.0f},
                            Look{4.4, 270.0f}}) {
        SCOPED_TRACE(look.at);
        ASSERT_TRUE(until([&] { return now() - arrived >= look.at; }, 5.0));
        EXPECT_EQ(guard.guardState, State::InspectLocation);
        EXPECT_NEAR(turned(yaw0, guard.transform().eulerAngles().y), look.turn, 1.0f);
        EXPECT_LT(flat(guard.transform().position(), inspectAt), 1e-3f);
    }
    ASSERT_TRUE(until([&] { return guard.guardState == State::PathingBackToPatrol; }, 0.3));
    EXPECT_NEAR(now() - arrived, 4.5, 0.05);

    // The way back ends where it left its patrol, which goes on from there.
    ASSERT_TRUE(until([&] { return guard.guardState == State::Patrol; }, 8.0));
    EXPECT_LT(flat(guard.transform().position(), calledAt), 0.4f);
    EXPECT_TRUE(guard.isAlerted) << "stays alerted";
    wait(0.5);
    EXPECT_GT(guard.transform().position().x, calledAt.x + 0.3f) << "on toward its far point";
}

// A chase request between the noise and its hearing order uses up the changed-destination
// flag that the noise set; the guard must still ask for the noise route, not wait for good.
TEST_F(NoiseOnLevel, AFlagUsedUpBeforeTheHearingOrderStillLeadsTheGuardToTheNoise) {
    const Vec3 noise{18.0f, 0.5f, 11.5f};
    EvilGard& guard = deafToSightGuard({16.0f, 0.5f, 15.0f}, 90.0f);
    guard.playerCalled(noise);
    guard.lastPlayerPostionChanged = false;  // as a chase request in the meantime leaves it
    ASSERT_TRUE(until([&] { return guard.guardState == State::PathingToPlayerBlind; }, 1.5));
    EXPECT_TRUE(until([&] { return guard.guardState == State::InspectLocation; }, 8.0))
        << "walked to the noise";
    EXPECT_LT(flat(guard.transform().position(), noise), 0.6f);
}

TEST_F(NoiseOnLevel, ASleepingGuardHearsAfterWakingAndADeadOneNever) {
    struct Case {
        const char* name;
        characters::WeaponType hit;
        State after;
    };
    const Case cases[] = {
        {"knocked out", characters::WeaponType::None, State::PathingToPlayerBlind},
        {"put to sleep", characters::WeaponType::SleepGun, State::PathingToPlayerBlind},
        {"shot", characters::WeaponType::Rifle, State::Dead},
    };
    float x = 15.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EvilGard& guard = deafToSightGuard({x, 0.5f, 15.0f}, 90.0f);
        x += 2.0f;
        guard.playerCalled({x, 0.5f, 11.5f});
        guard.takeAshot(c.hit);
        guard.sleepTime = 1.0f;  // a short sleep: what matters is the waking
        wait(0.9);
        EXPECT_EQ(kinds(guard),
                  (std::vector<Kind>{Kind::Delay, Kind::HoldOnSound, Kind::HearPlayer}))
            << "kept while out";
        const bool answered = until([&] { return guard.HoldOn->isPlaying(); }, 2.0);
        EXPECT_EQ(answered, c.after != State::Dead);
        wait(0.2);
        EXPECT_EQ(guard.guardState, c.after);
        EXPECT_EQ(guard.commandedTaskList.empty(), c.after != State::Dead);
    }
}

}  // namespace
