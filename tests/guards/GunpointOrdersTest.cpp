// A guard held at gunpoint on the squad's fixture level: the stop, walk, stop cycle with the
// queue each press leaves, the pause, answer and action of each order, presses ignored
// while an answer is being worked off, turns, the walk that stops at an edge or at a new
// stop order, the open-door branch with its drawn answers, the release five seconds after
// the last order that sends the guard to look where it was stopped, and the speech bubble.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../characters/SquadFixture.h"
#include "camera/cameraFollow.h"
#include "characters/WeaponType.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "guards/Chatbubble3D.h"
#include "guards/CommandedTask.h"
#include "guards/EvilGard.h"
#include "guards/GuardCommandTaskType.h"
#include "mechanisms/LaserGateOpener.h"
#include "templates/LevelTemplates.h"

namespace {

using engine::Vec3;
using guards::EvilGard;
using Kind = guards::GuardCommandTaskType;
using State = EvilGard::GuardState;
using testing_support::kDt;
// Less than a frame's step at any walking speed: the guard stands.
constexpr float kStill = 1e-3f;

std::vector<Kind> kinds(const EvilGard& guard) {
    std::vector<Kind> list;
    for (const guards::CommandedTask& task : guard.commandedTaskList) {
        list.push_back(task.m_type);
    }
    return list;
}

// The floor's top is at 0.5 for x 10..20, z 10..16; the members stand near (12, 11).
class Gunpoint : public testing_support::SquadLevel {
protected:
    /// A blind guard at `feet` facing `yaw`, settled.
    EvilGard& guardHere(Vec3 feet = {18.0f, 0.5f, 10.5f}, float yaw = 0.0f) {
        EvilGard& g = guardAt(feet, yaw);
        frames(5);
        return g;
    }
    /// Frames until `done` holds; false when `seconds` pass first.
    bool until(const std::function<bool()>& done, double seconds = 10.0) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i) {
            world.runFrame(kDt);
        }
        return done();
    }
    double now() const { return world.time().fixedTime(); }
    /// Until the queue is worked off: nothing queued, nothing current.
    bool idle(const EvilGard& g) {
        return until([&] { return g.commandedTaskList.empty() && !g.currentCommandedTask; });
    }
    Kind press(EvilGard& g) { return g.GunPointOrder(member(0)); }
    /// Presses stop and works the answer off: the guard is held.
    void hold(EvilGard& g) {
        ASSERT_EQ(press(g), Kind::Stop);
        ASSERT_TRUE(idle(g));
        ASSERT_EQ(g.guardState, State::HoldedGunPointStop);
    }
    static float yawOf(const EvilGard& g) { return g.transform().eulerAngles().y; }
    /// How far the guard moves in one frame.
    float step(const EvilGard& g) {
        const Vec3 before = g.transform().position();
        world.runFrame(kDt);
        return glm::distance(g.transform().position(), before);
    }
};

TEST_F(Gunpoint, StopAnswersOkiAndHoldsTheGuardWhereItStood) {
    EvilGard& g = guardHere();
    const Vec3 stood = g.transform().position();
    const double pressed = now();
    ASSERT_EQ(press(g), Kind::Stop);
    EXPECT_EQ(kinds(g), (std::vector<Kind>{Kind::Delay, Kind::Text, Kind::OkiSound, Kind::Stop}));
    EXPECT_TRUE(g.newStopOrder);

    ASSERT_TRUE(until([&] { return g.bubbleCurrentText == "Oki"; }));
    EXPECT_NEAR(now() - pressed, 0.5, 3 * kDt) << "the answer comes after its pause";
    const double answered = now();
    ASSERT_TRUE(until([&] { return g.lastAudioPlayed == "OkiAudio"; }));
    EXPECT_LE(now() - answered, 3 * kDt) << "and is spoken a frame or two later";
    const double spoken = now();
    ASSERT_TRUE(until([&] { return g.guardState == State::HoldedGunPointStop; }));
    EXPECT_NEAR(now() - spoken, 0.25, 3 * kDt);
    EXPECT_EQ(g.LastGuardCommandTaskType, Kind::Stop);

    // Held: it stays put, and the trace says what it did last.
    frames(60);
    EXPECT_LT(glm::distance(g.transform().position(), stood), 0.05f);
    const nlohmann::ordered_json line = testing_support::traceLine(world);
    const nlohmann::ordered_json& entry = line.at("guards").at(0);
    EXPECT_EQ(entry.at("currentOrder"), nullptr);
    EXPECT_EQ(entry.at("LastGuardCommandTaskType"), "Stop");
    EXPECT_EQ(entry.at("audioPlay"), "OkiAudio");
    EXPECT_EQ(entry.at("bubble"), "Oki") << "the answer stays until another text";
}

TEST_F(Gunpoint, EachEntryHoldsTheQueueOneFramePlusItsDelay) {
    EvilGard& g = guardHere();
    ASSERT_EQ(press(g), Kind::Stop);
    struct Taken {
        Kind kind;
        double at;
        double delay;
    };
    std::vector<Taken> taken;
    until([&] {
        if (g.currentCommandedTask &&
            (taken.empty() || taken.back().at != g.currentCommandedTask->m_taskExecuteStarted)) {
            taken.push_back({g.currentCommandedTask->m_type,
                             g.currentCommandedTask->m_taskExecuteStarted,
                             g.currentCommandedTask->m_taskDelay});
        }
        return g.commandedTaskList.empty() && !g.currentCommandedTask;
    });
    ASSERT_EQ(taken.size(), 4u);
    for (size_t i = 0; i + 1 < taken.size(); ++i) {
        SCOPED_TRACE(guards::guardCommandTaskTypeName(taken[i].kind));
        const double held = taken[i + 1].at - taken[i].at;
        EXPECT_GE(held, taken[i].delay + kDt - 1e-9);
        EXPECT_LE(held, taken[i].delay + 3 * kDt);
    }
}

TEST_F(Gunpoint, ASecondStopWalksItOnForTwoAndThreeQuarterSecondsThenItIsHeldAgain) {
    // Along the floor's long side (+x), so the walk ends by time and not at the edge.
    EvilGard& g = guardHere({11.0f, 0.5f, 13.5f}, 90.0f);
    hold(g);
    const Vec3 from = g.transform().position();
    ASSERT_EQ(press(g), Kind::Walk);
    EXPECT_EQ(kinds(g), (std::vector<Kind>{Kind::Delay, Kind::Text, Kind::IGoSound, Kind::Walk}));
    EXPECT_FALSE(g.newStopOrder);

    ASSERT_TRUE(until([&] { return g.lastAudioPlayed == "IGoAudio"; }));
    // It stands while it answers; the walk starts with its first step.
    for (int waited = 0; step(g) < kStill; ++waited) {
        ASSERT_LT(waited, 120) << "it never walked";
    }
    const double walking = now();
    while (now() - walking < 2.7) {
        ASSERT_GT(step(g), kStill) << "still walking at " << now() - walking << " s";
    }
    ASSERT_TRUE(until([&] { return now() - walking >= 2.8; }));
    EXPECT_LT(step(g), kStill) << "stopped by 2.8 s";
    // The walk ends with a Stop entry of its own, which holds the guard again.
    ASSERT_TRUE(idle(g));
    EXPECT_EQ(g.LastGuardCommandTaskType, Kind::Stop);
    EXPECT_EQ(g.guardState, State::HoldedGunPointStop);
    const Vec3 to = g.transform().position();
    EXPECT_NEAR(to.x - from.x, g.walkSpeed * 2.75f, 0.1f) << "straight ahead (+x)";
    EXPECT_NEAR(to.z, from.z, 0.05f);

    // And a third press walks it again: the cycle goes on.
    EXPECT_EQ(press(g), Kind::Walk);
}

TEST_F(Gunpoint, AStopPressDuringTheWalkEndsItAtOnceAndTheGuardIsStoppedAgain) {
    EvilGard& g = guardHere();
    hold(g);
    ASSERT_EQ(press(g), Kind::Walk);
    ASSERT_TRUE(until([&] { return g.LastGuardCommandTaskType == Kind::Walk; }));
    frames(30);
    ASSERT_EQ(press(g), Kind::Stop);
    EXPECT_TRUE(g.newStopOrder);
    world.runFrame(kDt);
    const Vec3 stopped = g.transform().position();
    // The walk's own Stop follows the answer to the press.
    EXPECT_EQ(kinds(g),
              (std::vector<Kind>{Kind::Delay, Kind::Text, Kind::OkiSound, Kind::Stop, Kind::Stop}));
    EXPECT_FALSE(g.newStopOrder);
    ASSERT_TRUE(idle(g));
    EXPECT_EQ(g.guardState, State::HoldedGunPointStop);
    EXPECT_LT(glm::distance(g.transform().position(), stopped), 0.05f);
}

TEST_F(Gunpoint, TheWalkStopsAtAnEdge) {
    EvilGard& g = guardHere({18.0f, 0.5f, 14.0f});
    hold(g);
    ASSERT_EQ(press(g), Kind::Walk);
    ASSERT_TRUE(idle(g));
    const Vec3 at = g.transform().position();
    EXPECT_LT(at.z, 16.5f) << "on the floor, which ends at z 16.5";
    EXPECT_GT(at.z, 15.8f) << "it walked up to the edge";
    EXPECT_NEAR(at.y, 0.5f, 0.05f);
}

TEST_F(Gunpoint, PressesWhileAnAnswerIsWorkedOffAreIgnoredButTurnsAlwaysQueue) {
    EvilGard& g = guardHere();
    ASSERT_EQ(press(g), Kind::Stop);
    frames(3);  // the pause is current now
    const std::vector<Kind> before = kinds(g);
    EXPECT_EQ(press(g), Kind::Nothing);
    EXPECT_EQ(kinds(g), before);

    g.GunPointOrderTurnRight(member(0));
    EXPECT_EQ(kinds(g).size(), before.size() + 4) << "Delay, Text, OkiSound, TurnRight";
    EXPECT_EQ(kinds(g).back(), Kind::TurnRight);
}

TEST_F(Gunpoint, TurnsAnswerOkiThenTurnByExactlyFortyFiveDegreesAndEmptyTheBubble) {
    EvilGard& g = guardHere({18.0f, 0.5f, 13.0f}, 90.0f);
    hold(g);
    struct Case {
        const char* name;
        void (EvilGard::*turn)(characters::Player&);
        float before, after;  // yaw, degrees
    };
    const Case cases[] = {
        {"left", &EvilGard::GunPointOrderTurnLeft, 90.0f, 45.0f},
        {"right", &EvilGard::GunPointOrderTurnRight, 45.0f, 90.0f},
        {"right again", &EvilGard::GunPointOrderTurnRight, 90.0f, 135.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (g.*c.turn)(member(0));
        g.bubbleCurrentText.clear();
        ASSERT_TRUE(until([&] { return g.bubbleCurrentText == "Oki"; }));
        EXPECT_NEAR(yawOf(g), c.before, 0.01f) << "it answers before it turns";
        ASSERT_TRUE(idle(g));
        EXPECT_NEAR(yawOf(g), c.after, 0.01f);
        EXPECT_EQ(g.bubbleCurrentText, "");
    }
    EXPECT_EQ(g.LastGuardCommandTaskType, Kind::TurnRight);
}

TEST_F(Gunpoint, LeftFiveSecondsWithoutAnOrderItPatrolsAgainAndGoesToWhereItWasStopped) {
    EvilGard& g = guardHere();
    hold(g);
    const Vec3 stoppedAt = g.transform().position();
    ASSERT_EQ(press(g), Kind::Walk);  // the last order, given where it was stopped
    ASSERT_TRUE(until([&] { return g.LastGuardCommandTaskType == Kind::Walk; }));
    // The walk's own stop is the last order carried out.
    ASSERT_TRUE(until([&] { return g.LastGuardCommandTaskType == Kind::Stop; }));
    const double lastOrder = now();
    ASSERT_TRUE(until([&] { return now() - lastOrder >= 4.9; }));
    EXPECT_EQ(g.guardState, State::HoldedGunPointStop) << "still held at 4.9 s";
    ASSERT_TRUE(until([&] { return g.guardState == State::Patrol; }, 8.0));
    EXPECT_GT(now() - lastOrder, 5.0);
    EXPECT_LE(now() - lastOrder, 5.1) << "released by 5.1 s";
    EXPECT_EQ(g.LastGuardCommandTaskType, Kind::Delay) << "the noise's pause is being taken";
    EXPECT_EQ(g.lastTimeHeardPlayerPosition, stoppedAt);

    ASSERT_TRUE(until([&] { return g.lastAudioPlayed == "HoldOn"; }, 2.0));
    EXPECT_NEAR(now() - lastOrder, 5.0 + 0.7, 4 * kDt);
    ASSERT_TRUE(until([&] { return g.guardState == State::PathingToPlayerBlind; }, 1.0));
    const float away = glm::distance(g.transform().position(), stoppedAt);
    ASSERT_TRUE(until(
        [&] { return glm::distance(g.transform().position(), stoppedAt) < away - 2.0f; }, 5.0))
        << "it walks back to where it was stopped";
}

// A guard of the gate's colour standing in it: two presses in three (drawn from its own
// generator) it says no; otherwise it agrees and the gate goes off for good.
TEST_F(Gunpoint, AtItsOwnGateItRefusesOrOpensItAsItsDrawSays) {
    engine::GameObject& gateObject =
        world.instantiate(templates::laserGateTemplate(), {18.0f, 1.0f, 13.0f},
                          engine::eulerToQuat({0.0f, 90.0f, 0.0f}), nullptr, true);
    auto& gate = *gateObject.getComponent<mechanisms::LaserGateOpener>();
    gate.laserColor = guards::LaserSoldiersColor::Green;
    EvilGard& g = guardHere({18.0f, 0.5f, 11.0f});
    g.soldiersColor = guards::LaserSoldiersColor::Green;
    g.laserGateOpener = engine::Handle<mechanisms::LaserGateOpener>(&gate);
    g.m_random.setSeed(7);
    engine::Random draws(7);
    bool refused = false;
    bool opened = false;
    for (int i = 0; i < 12 && !(opened && refused); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(gate.lasersOn(), !opened);
        const int r = draws.range(0, 3);
        log.clear();
        const Kind answer = press(g);
        EXPECT_EQ(log.countContaining("random " + std::to_string(r)), 1);
        ASSERT_TRUE(idle(g));
        if (r != 0) {
            refused = true;
            EXPECT_EQ(answer, Kind::OpenDoorNo);
            EXPECT_EQ(g.bubbleCurrentText, "No");
            EXPECT_EQ(g.lastAudioPlayed, "NoAudio");
        } else {
            opened = true;
            EXPECT_EQ(answer, Kind::OpenDoor);
            EXPECT_EQ(g.bubbleCurrentText, "Oki");
            EXPECT_EQ(g.lastAudioPlayed, "OkiAudio");
            frames(2);
            EXPECT_FALSE(gate.lasersOn());
        }
    }
    ASSERT_TRUE(refused && opened) << "the seed draws both answers within twelve presses";
    frames(static_cast<int>(3.0 / kDt));
    EXPECT_FALSE(gate.lasersOn()) << "opened for good, not for the two seconds of a patrol";
}

// A refusal is an order like the others: a later stop press away from the gate is obeyed,
// and left alone the guard is released.
TEST_F(Gunpoint, AfterARefusalTheGuardIsStillReleasedFiveSecondsLater) {
    EvilGard& g = guardHere();
    hold(g);
    g.GunPointOrderTurnLeft(member(0));  // any order in force
    ASSERT_TRUE(idle(g));
    // The refusal's own entries, as the gate branch queues them.
    g.commandedTaskList.emplace_back(Kind::Text, now()).m_text = "No";
    g.commandedTaskList.emplace_back(Kind::NoSound, now());
    g.commandedTime = static_cast<float>(now());
    ASSERT_TRUE(idle(g));
    EXPECT_EQ(g.LastGuardCommandTaskType, Kind::OpenDoorNo);
    EXPECT_TRUE(until([&] { return g.guardState == State::Patrol; }, 6.0));
}

// Every bubble turns to the camera's heading, whichever way the guard itself faces: yaw 0
// for forward, 180 for backward, 90 for right and -90 for left (yaw 90 faces +x).
TEST_F(Gunpoint, TheBubbleFacesTheCamerasHeading) {
    using camera::CameraDirectionType;
    EvilGard& g = guardHere({18.0f, 0.5f, 13.0f}, 45.0f);
    ASSERT_EQ(press(g), Kind::Stop);
    ASSERT_TRUE(until([&] { return g.bubbleCurrentText == "Oki"; }));
    frames(1);
    ASSERT_TRUE(g.chatbubble3D && g.chatbubble3D->activeSelf());
    struct Case {
        const char* name;
        CameraDirectionType heading;
        Vec3 faces;
    };
    const Case cases[] = {
        {"right", CameraDirectionType::right, {1.0f, 0.0f, 0.0f}},
        {"forward", CameraDirectionType::forward, {0.0f, 0.0f, 1.0f}},
        {"left", CameraDirectionType::left, {-1.0f, 0.0f, 0.0f}},
        {"backward", CameraDirectionType::backWard, {0.0f, 0.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub().camera_follow->cameraDirection = c.heading;
        frames(1);
        const Vec3 facing = g.chatbubble3D->transform().forward();
        EXPECT_LT(glm::distance(facing, c.faces), 1e-3f)
            << facing.x << ", " << facing.y << ", " << facing.z;
    }
}

// The bubble shows an answer with its exclamation mark; a guard knocked out before it was
// ever alerted loses the mark for good, even once it is alerted later.
TEST_F(Gunpoint, TheBubbleShowsTheAnswerAndLosesItsMarkForGoodOnceTheGuardGoesDownUnalerted) {
    EvilGard& g = guardHere();
    ASSERT_EQ(press(g), Kind::Stop);
    ASSERT_TRUE(until([&] { return g.bubbleCurrentText == "Oki"; }));
    frames(1);
    ASSERT_TRUE(g.chatbubble3D && g.chatbubble3DComponant);
    EXPECT_TRUE(g.chatbubble3D->activeSelf());
    ASSERT_TRUE(g.chatbubble3DComponant->iconMark);
    EXPECT_TRUE(g.chatbubble3DComponant->iconMark->activeSelf());
    ASSERT_TRUE(idle(g));

    g.takeAshot(characters::WeaponType::SleepGun);  // a minute's sleep, not alerted
    frames(2);
    EXPECT_FALSE(g.chatbubble3DComponant->enableMarkIcon);
    EXPECT_FALSE(g.chatbubble3DComponant->iconMark->activeSelf());
    ASSERT_TRUE(until([&] { return g.guardState != State::Sleep; }, 65.0));
    // Awake, long after its last order: released, it goes to look and is alerted now.
    ASSERT_TRUE(until([&] { return g.bubbleCurrentText == "hmm"; }, 5.0));
    frames(1);
    EXPECT_TRUE(g.chatbubble3D->activeSelf());
    EXPECT_FALSE(g.chatbubble3DComponant->iconMark->activeSelf()) << "nothing turns it back on";
}

}  // namespace
