// Moving platforms and their switches: the switch commands at each kind of stop, the
// pause, Off and On again, the single-axis steps, the members carried on board, the step
// at a slow frame, the one-point platform, the switch lamp and the platform's hum.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsWorld.h"
#include "RecordingAudioDevice.h"
#include "TestWorld.h"
#include "characters/SquadFixture.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "mechanisms/PlatformMoveCtr.h"
#include "mechanisms/PlatformStat.h"
#include "mechanisms/PlatformSwitchCtr.h"
#include "templates/LevelTemplates.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using mechanisms::PlatformMoveCtr;
using mechanisms::PlatformStat;
using mechanisms::PlatformSwitchCtr;
using testing_support::kDt;

// [SECTION] A platform with its switch ---------------------------------------------------

class Platform : public testing::Test {
protected:
    /// A started platform at `at` on `points`, with a switch of its code.
    PlatformMoveCtr& platform(std::vector<Vec3> points, Vec3 at) {
        engine::GameObject& o = world.createObject("Platform");
        o.transform().setPosition(at);
        auto& p = o.addComponent<PlatformMoveCtr>();
        p.PlatformCode = 4;
        p.positions = std::move(points);
        control = &world.createObject("Switch").addComponent<PlatformSwitchCtr>();
        control->switchCode = 4;
        world.runFrame(kDt);
        return p;
    }
    void wait(double seconds, double dt = kDt) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i) {
            world.runFrame(dt);
        }
    }
    static Vec3 at(const PlatformMoveCtr& p) { return p.transform().position(); }
    /// Puts the platform in its pause at the point it just reached, as an arrival does.
    void pauseAt(PlatformMoveCtr& p, int point, int index, bool up, PlatformStat stat) {
        p.transform().setPosition(p.positions[static_cast<size_t>(point)]);
        p.currentIndex = index;
        p.incCurrentIndex = up;
        p.currentStat = stat;
        p.arrived = true;
        p.arrivedTime = static_cast<float>(world.time().fixedTime());
    }

    engine::LogCapture log;
    engine::World world;
    PlatformSwitchCtr* control = nullptr;
};

// Points along x, two units apart, with one bent off the line so a skipped point shows.
std::vector<Vec3> path(int count) {
    std::vector<Vec3> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        points.push_back({2.0f * static_cast<float>(i), 0.0f, i == 2 ? 2.0f : 0.0f});
    }
    return points;
}

TEST_F(Platform, SwitchCommandsTurnItAtEachKindOfStop) {
    struct Case {
        const char* name;
        int count;
        int point;  ///< where it stands
        bool paused;
        int index;
        bool up;
        PlatformStat stat;
        PlatformStat command;
        int indexAfterStep;  ///< after the frame step that serves the command
        int restsAt;
    };
    const std::vector<Case> cases = {
        {"two points, to the end from the start", 2, 0, false, 0, false, PlatformStat::Off,
         PlatformStat::ToEnd, 1, 1},
        {"two points, to the start from the end", 2, 1, true, 1, true, PlatformStat::ToEnd,
         PlatformStat::ToStart, 0, 0},
        {"two points, to the end at the end", 2, 1, true, 1, true, PlatformStat::ToEnd,
         PlatformStat::ToEnd, 1, 1},
        // Arrives at point 1 again in the same step and turns for point 0.
        {"three points, to the start going up", 3, 1, true, 2, true, PlatformStat::On,
         PlatformStat::ToStart, 0, 0},
        {"three points, to the end again", 3, 1, true, 2, true, PlatformStat::ToEnd,
         PlatformStat::ToEnd, 2, 2},
        {"four points, to the end going up skips point 2", 4, 1, true, 2, true, PlatformStat::On,
         PlatformStat::ToEnd, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& p = platform(path(c.count), path(c.count)[static_cast<size_t>(c.point)]);
        if (c.paused) {
            pauseAt(p, c.point, c.index, c.up, c.stat);
        }
        const int arrivalsBefore = log.countContaining("arrived 2");
        control->setSwitchStat(c.command);
        world.runFrame(kDt);
        EXPECT_EQ(p.currentIndex, c.indexAfterStep);
        EXPECT_EQ(p.currentStat, c.command);
        wait(12.0);
        EXPECT_EQ(at(p), p.positions[static_cast<size_t>(c.restsAt)]);
        if (c.count == 4) {
            EXPECT_EQ(log.countContaining("arrived 2"), arrivalsBefore);
        }
        world.destroy(p.gameObject());
        world.destroy(control->gameObject());
        world.runFrame(kDt);
    }
}

TEST_F(Platform, OnShuttlesBetweenTheEndsPausingAtEach) {
    auto& p = platform(path(2), {0.0f, 0.0f, 0.0f});
    p.stopTime = 2;
    control->setSwitchStat(PlatformStat::On);
    // It pauses at the start it stands on, travels two seconds, pauses, comes back.
    struct Sample {
        double until;
        float x;
    };
    double now = 0.0;
    for (const Sample s :
         {Sample{1.0, 0.0f}, {3.0, 1.0f}, {5.0, 2.0f}, {7.0, 1.0f}, {9.0, 0.0f}, {11.0, 1.0f}}) {
        wait(s.until - now);
        now = s.until;
        // The pause ends on the fixed-time grid, a frame or so after the exact second.
        EXPECT_NEAR(at(p).x, s.x, 0.2f) << "at " << s.until << " s";
    }
}

// A trip to the end or to the start pauses at every point on the way as a shuttle does:
// with a 2 s stop it still stands at the middle point 1.9 s after reaching it and is on its
// way by 2.2 s.
TEST_F(Platform, ToEndAndToStartTripsPauseAtEachPointOnTheWay) {
    struct Case {
        const char* name;
        int from;  ///< the end it rests at
        PlatformStat command;
        int to;  ///< the other end
    };
    const Case cases[] = {{"to the end", 0, PlatformStat::ToEnd, 2},
                          {"to the start", 2, PlatformStat::ToStart, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vec3> points = path(3);
        auto& p = platform(points, points[static_cast<size_t>(c.from)]);
        p.stopTime = 2;
        pauseAt(p, c.from, c.from, c.from == 2,
                c.from == 2 ? PlatformStat::ToEnd : PlatformStat::Off);
        const int arrivals = log.countContaining("arrived 1");
        control->setSwitchStat(c.command);
        for (int i = 0; i < 300 && log.countContaining("arrived 1") == arrivals; ++i) {
            world.runFrame(kDt);
        }
        ASSERT_GT(log.countContaining("arrived 1"), arrivals) << "never reached point 1";
        const double arrived = world.time().fixedTime();
        const auto after = [&](double seconds) {
            while (world.time().fixedTime() - arrived < seconds) {
                world.runFrame(kDt);
            }
            return glm::distance(at(p), points[1]);
        };
        EXPECT_LT(after(1.9), 0.05f) << "still pausing at point 1";
        EXPECT_GT(after(2.2), 0.1f) << "on its way again";
        const float left = glm::distance(at(p), points[static_cast<size_t>(c.to)]);
        EXPECT_LT(left, glm::distance(points[1], points[static_cast<size_t>(c.to)]))
            << "towards the other end";
        world.destroy(p.gameObject());
        world.destroy(control->gameObject());
        world.runFrame(kDt);
    }
}

TEST_F(Platform, OffStopsItAtOnceAndOnResumesTowardsTheSamePoint) {
    auto& p = platform(path(2), {0.0f, 0.0f, 0.0f});
    control->setSwitchStat(PlatformStat::ToEnd);
    wait(1.0);
    control->setSwitchStat(PlatformStat::Off);
    const Vec3 stopped = at(p);
    EXPECT_GT(stopped.x, 0.5f);
    wait(1.0);
    EXPECT_EQ(at(p), stopped);
    control->setSwitchStat(PlatformStat::On);
    wait(0.5);
    EXPECT_GT(at(p).x, stopped.x);
    EXPECT_EQ(p.currentIndex, 1);
    wait(1.0);
    EXPECT_TRUE(log.has("arrived 1"));
}

TEST_F(Platform, StepsAlongOneAxisAtATimeTheOneWithMoreLeft) {
    auto& p = platform({{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 1.0f}}, {0.0f, 0.0f, 0.0f});
    control->setSwitchStat(PlatformStat::ToEnd);
    Vec3 before = at(p);
    for (int i = 0; i < 240 && !p.arrived; ++i) {
        world.runFrame(kDt);
        const Vec3 step = at(p) - before;
        const int moved =
            (std::abs(step.x) > 0.0f) + (std::abs(step.y) > 0.0f) + (std::abs(step.z) > 0.0f);
        // The arrival's snap may close both at once.
        if (!p.arrived) {
            EXPECT_LE(moved, 1) << "frame " << i;
        }
        // Along x alone until the x difference has come down to the z one.
        if (at(p).x < 0.9f) {
            EXPECT_EQ(at(p).z, 0.0f);
        }
        before = at(p);
    }
    EXPECT_TRUE(p.arrived);
    EXPECT_EQ(at(p), (Vec3{2.0f, 0.0f, 1.0f}));
}

TEST_F(Platform, OnThenToEndBeforeTheNextStepLeavesItShuttlingUpwards) {
    auto& p = platform(path(4), {0.0f, 0.0f, 0.0f});
    control->setSwitchStat(PlatformStat::On);
    control->setSwitchStat(PlatformStat::ToEnd);
    world.runFrame(kDt);
    EXPECT_EQ(p.currentStat, PlatformStat::On);
    EXPECT_TRUE(p.incCurrentIndex);
    EXPECT_EQ(p.currentIndex, 1);
    EXPECT_GT(at(p).x, 0.0f);
}

TEST_F(Platform, ArrivesEvenWhenAFrameStepIsLongerThanTheArrivalWindow) {
    auto& p = platform({{0.0f, 0.0f, 0.0f}, {1.2f, 0.0f, 0.0f}}, {0.0f, 0.0f, 0.0f});
    control->setSwitchStat(PlatformStat::ToEnd);
    wait(5.0, 0.5);
    EXPECT_TRUE(log.has("arrived 1"));
    EXPECT_EQ(at(p), (Vec3{1.2f, 0.0f, 0.0f}));
}

// The slow route of a 45-degree diagonal is a staircase of single-axis steps along it; a
// fast platform takes the same route in stretches, wherever the frame's step ends.
TEST_F(Platform, AtAnyAcceptedSpeedItKeepsToItsPathAndShuttlesBetweenTheEnds) {
    struct Case {
        float speed;
        double dt;
    };
    for (const Case c : {Case{20.0f, kDt}, Case{20.0f, 0.1}, Case{5.0f, 0.25}, Case{1.0f, kDt}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " units/s, frames of " << c.dt << " s");
        auto& p = platform({{15.0f, 1.0f, 15.0f}, {25.0f, 1.0f, 25.0f}}, {15.0f, 1.0f, 15.0f});
        p.moveSpeed = c.speed;
        control->setSwitchStat(PlatformStat::On);
        const int arrivalsAtEnd = log.countContaining("arrived 1");
        const int arrivalsAtStart = log.countContaining("arrived 0");
        for (int i = 0; i < static_cast<int>(100.0 / c.speed / c.dt); ++i) {
            world.runFrame(c.dt);
            const Vec3 a = at(p);
            ASSERT_LE(std::abs(a.x - a.z), 0.071f) << "off the diagonal at frame " << i;
            ASSERT_GE(std::min(a.x, a.z), 15.0f);
            ASSERT_LE(std::max(a.x, a.z), 25.0f);
            ASSERT_EQ(a.y, 1.0f);
        }
        EXPECT_GE(log.countContaining("arrived 1") - arrivalsAtEnd, 2);
        EXPECT_GE(log.countContaining("arrived 0") - arrivalsAtStart, 2);
        world.destroy(p.gameObject());
        world.destroy(control->gameObject());
        world.runFrame(kDt);
    }
}

TEST_F(Platform, WithOnePointOnGoesThereAndStays) {
    auto& p = platform({{3.0f, 0.0f, 0.0f}}, {1.0f, 0.0f, 0.0f});
    control->setSwitchStat(PlatformStat::On);
    wait(4.0);
    EXPECT_EQ(at(p), (Vec3{3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(p.currentIndex, 0);
    wait(2.0);
    EXPECT_EQ(at(p), (Vec3{3.0f, 0.0f, 0.0f}));
}

TEST_F(Platform, SwitchLampBlinksGreenWhileOnAndRedWhileOffEveryHalfSecond) {
    struct Case {
        PlatformStat stat;
        Vec4 bright;
        Vec4 dim;
    };
    for (const Case& c :
         {Case{PlatformStat::ToStart, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.1f, 0.0f, 0.1f}},
          Case{PlatformStat::Off, {1.0f, 0.0f, 0.0f, 1.0f}, {0.1f, 0.0f, 0.0f, 0.1f}}}) {
        auto shared = std::make_shared<engine::Material>("lamp", Vec4(1.0f));
        auto& lamp = world.createObject("Lamp").addComponent<engine::MeshRenderer>();
        lamp.setMaterial(shared);
        auto& s = world.createObject("Switch").addComponent<PlatformSwitchCtr>();
        s.targetRenderer = &lamp;
        s.setSwitchStat(c.stat);
        world.runFrame(kDt);
        wait(0.45);
        EXPECT_EQ(lamp.material()->color(), Vec4(1.0f));
        wait(0.1);
        EXPECT_EQ(lamp.material()->getColor("_BaseColor"), c.bright);
        wait(0.5);
        EXPECT_EQ(lamp.material()->color(), c.dim);
        wait(0.5);
        EXPECT_EQ(lamp.material()->color(), c.bright);
        EXPECT_EQ(s.isOn, c.stat != PlatformStat::Off);
        // Others sharing the lamp's material keep their colour.
        EXPECT_EQ(shared->color(), Vec4(1.0f));
    }
}

// [SECTION] Members on board --------------------------------------------------------------

class PlatformAboard : public testing_support::SquadLevel {};

TEST_F(PlatformAboard, AMemberOnATravellingPlatformMovesWithItAndIsDroppedWhenOff) {
    engine::GameObject& o = world.createObject("Platform");
    o.transform().setPosition({11.0f, 0.5f, 11.0f});
    auto& volume = o.addComponent<engine::BoxCollider>();
    volume.setSize({0.8f, 1.5f, 0.8f});
    volume.setCenter({0.0f, 0.75f, 0.0f});
    volume.setTrigger(true);
    auto& p = o.addComponent<PlatformMoveCtr>();
    p.positions = {{11.0f, 0.5f, 11.0f}, {14.0f, 0.5f, 11.0f}};
    place(0, {11.0f, 0.5f, 11.0f});
    frames(5);
    ASSERT_EQ(p.players.size(), 1u);
    EXPECT_EQ(p.players[0].get(), &member(0));

    p._switchToEnd = true;
    frames(5);
    for (int i = 0; i < 60; ++i) {
        const Vec3 platformBefore = o.transform().position();
        const Vec3 memberBefore = member(0).transform().position();
        world.runFrame(kDt);
        const Vec3 platformStep = o.transform().position() - platformBefore;
        const Vec3 memberStep = member(0).transform().position() - memberBefore;
        EXPECT_NEAR(memberStep.x, platformStep.x, 1e-3f) << "frame " << i;
        EXPECT_GT(platformStep.x, 0.0f);
    }
    place(0, {18.0f, 0.5f, 14.0f});
    frames(3);
    EXPECT_TRUE(p.players.empty());
}

}  // namespace

namespace {

TEST_F(PlatformAboard, ThePlatformTemplateCarriesAMemberStandingOnItsBlockAndShowsItsCode) {
    engine::GameObject& o = world.instantiate(templates::platformTemplate(), {18.0f, 1.0f, 11.0f},
                                              engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
    auto& p = *o.getComponent<PlatformMoveCtr>();
    p.PlatformCode = 6;
    p.positions = {{18.0f, 1.0f, 11.0f}, {18.0f, 1.0f, 14.0f}};
    place(0, {18.0f, 1.5f, 11.0f});
    frames(10);
    EXPECT_EQ(p.txt->text, "6");
    ASSERT_EQ(p.players.size(), 1u);

    engine::GameObject& s =
        world.instantiate(templates::platformSwitchTemplate(), {11.0f, 1.0f, 13.0f},
                          engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
    auto& control = *s.getComponent<PlatformSwitchCtr>();
    control.switchCode = 6;
    place(1, {11.0f, 0.5f, 13.0f});
    frames(3);
    ASSERT_EQ(member(1).platformSwitchCtr.get(), &control);
    member(1).platformSwitchCtr->setSwitchStat(PlatformStat::ToEnd);
    wait(1.0);
    EXPECT_NEAR(o.transform().position().z, 12.0f, 0.1f);
    EXPECT_NEAR(member(0).transform().position().z, 12.0f, 0.15f);
    EXPECT_NEAR(member(0).transform().position().x, 18.0f, 0.15f);
    // The lamp blinks green, bright or dim.
    EXPECT_EQ(control.targetRenderer->material()->color().x, 0.0f);
    EXPECT_GE(control.targetRenderer->material()->color().y, 0.1f);
}

// The floor's top is 0.5; a platform standing on it has its top at 1.5.
TEST_F(PlatformAboard, AMemberOnAFastDiagonalPlatformStaysOnItsTop) {
    engine::GameObject& o = world.instantiate(templates::platformTemplate(), {11.0f, 1.0f, 11.0f},
                                              engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
    auto& p = *o.getComponent<PlatformMoveCtr>();
    p.positions = {{11.0f, 1.0f, 11.0f}, {14.0f, 1.0f, 14.0f}};
    p.moveSpeed = 20.0f;
    place(0, {11.0f, 1.5f, 11.0f});
    frames(10);
    p._switchToEnd = true;
    for (int i = 0; i < 30; ++i) {
        world.runFrame(kDt);
        const Vec3 platform = o.transform().position();
        const Vec3 rider = member(0).transform().position();
        EXPECT_NEAR(rider.x, platform.x, 0.1f) << "frame " << i;
        EXPECT_NEAR(rider.z, platform.z, 0.1f) << "frame " << i;
        EXPECT_NEAR(rider.y, 1.52f, 0.03f) << "frame " << i;
    }
    EXPECT_EQ(o.transform().position(), (Vec3{14.0f, 1.0f, 14.0f}));
}

// A platform that comes down over a member standing on the floor: he stands inside it, and
// his crouch takes him out of it onto its top, where there is room, never down through the
// floor.
TEST_F(PlatformAboard, CrouchingUnderAPlatformThatCameDownOverHimNeverSinksHimThroughTheFloor) {
    engine::GameObject& o = world.instantiate(templates::platformTemplate(), {13.0f, 5.0f, 13.0f},
                                              engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
    auto& p = *o.getComponent<PlatformMoveCtr>();
    p.positions = {{13.0f, 5.0f, 13.0f}, {13.0f, 1.0f, 13.0f}};
    place(0, {13.0f, 0.52f, 13.0f});
    p._switchToEnd = true;
    wait(3.9);
    ASSERT_LT(o.transform().position().y, 1.2f) << "down over his legs";
    tap("Crouch");
    ASSERT_TRUE(controls(0).isCrouched);
    // Crouched his capsule is 0.76 high, centred 0.38 above its foot.
    for (int i = 0; i < 120; ++i) {
        world.runFrame(kDt);
        ASSERT_GE(member(0).transform().position().y - 0.38f, 0.48f) << "frame " << i;
    }
    EXPECT_FALSE(member(0).isDead);
}

// A platform shuttling along the floor runs into a crouched member, whose capsule stays
// under its riders' volume: it pushes him ahead of it as it pushes one standing there, and
// where a wall stops the push he goes onto its top; it never passes through him, nor puts
// him in the wall.
TEST_F(PlatformAboard, AShuttleRunningIntoACrouchedMemberPushesHimAheadOrOntoItsTopAtAWall) {
    for (const bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "a wall two high at the end of its way" : "open floor");
        if (wall) {
            testing_support::box(world, {19.5f, 0.5f, 13.5f}, {20.5f, 2.5f, 14.5f}, "wall");
        }
        engine::GameObject& o =
            world.instantiate(templates::platformTemplate(), {16.0f, 1.0f, 14.0f},
                              engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
        auto& p = *o.getComponent<PlatformMoveCtr>();
        p.positions = {{16.0f, 1.0f, 14.0f}, {19.0f, 1.0f, 14.0f}};
        place(0, {17.5f, 0.52f, 14.0f});
        tap("Crouch");
        frames(5);
        ASSERT_TRUE(controls(0).isCrouched);
        p._switchToEnd = true;
        float ahead = 10.0f;  // how far his axis is ahead of the platform's centre, on the floor
        for (int i = 0; i < 300; ++i) {
            world.runFrame(kDt);
            const Vec3 at = member(0).transform().position();
            const float feet = at.y - 0.38f;  // crouched, the capsule is centred 0.38 up
            if (feet < 1.4f) {
                ahead = std::min(ahead, at.x - o.transform().position().x);
            }
            ASSERT_FALSE(wall && at.x > 19.5f - 0.3f + 1e-3f) << "frame " << i << ": in the wall";
            ASSERT_GE(feet, 0.48f) << "frame " << i;
        }
        EXPECT_EQ(o.transform().position(), (Vec3{19.0f, 1.0f, 14.0f})) << "it went all the way";
        // The block (half 0.5) against his capsule (0.3), but for a frame's travel (and its
        // snap onto its end point) before his next move pushes him.
        EXPECT_GT(ahead, 0.7f) << "it ran into him";
        const Vec3 at = member(0).transform().position();
        if (wall) {
            // Lifted as his round bottom met its edge, which then slid under him.
            EXPECT_NEAR(at.y - 0.38f, 1.5f, 0.1f) << "on its top";
        } else {
            EXPECT_NEAR(at.y - 0.38f, 0.52f, 0.03f) << "on the floor ahead of it";
            EXPECT_GT(at.x, 19.75f);
        }
        world.destroy(o);
        tap("Crouch");
        frames(30);
    }
}

// A lift whose rider meets a one-block ceiling on the way up: he is held under it while the
// lift goes on, and a crouch there puts his feet back on the lift.
TEST_F(PlatformAboard, ALiftNeverCarriesItsRiderIntoTheCeilingAndACrouchKeepsHisFeetOnIt) {
    testing_support::box(world, {16.5f, 3.5f, 12.5f}, {17.5f, 4.5f, 13.5f}, "ceiling");
    engine::GameObject& o = world.instantiate(templates::platformTemplate(), {17.0f, 1.0f, 13.0f},
                                              engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
    auto& p = *o.getComponent<PlatformMoveCtr>();
    p.positions = {{17.0f, 1.0f, 13.0f}, {17.0f, 2.0f, 13.0f}};
    place(0, {17.0f, 1.52f, 13.0f});
    frames(5);
    p._switchToEnd = true;
    for (int i = 0; i < 120; ++i) {
        world.runFrame(kDt);
        // Standing, his 1.8-high capsule's top.
        ASSERT_LE(member(0).transform().position().y + 1.8f, 3.51f) << "frame " << i;
    }
    tap("Crouch");
    ASSERT_TRUE(controls(0).isCrouched);
    frames(30);
    EXPECT_NEAR(member(0).transform().position().y - 0.38f, 2.52f, 0.03f) << "on the lift's top";
    EXPECT_LE(member(0).transform().position().y + 0.38f, 3.5f) << "under the ceiling";
}

// A 3-unit trip at 1 unit/s with 1 s pauses: paused at the start until 1 s, travelling
// until 4 s, paused at the end until 5 s, travelling back.
TEST_F(PlatformAboard, ThePlatformTemplateHumsWhileItTravelsAndIsSilentAtRestAndInItsPauses) {
    engine::GameObject& o = world.instantiate(templates::platformTemplate(), {18.0f, 1.0f, 11.0f},
                                              engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
    auto& p = *o.getComponent<PlatformMoveCtr>();
    p.positions = {{18.0f, 1.0f, 11.0f}, {18.0f, 1.0f, 14.0f}};
    p.stopTime = 1;
    frames(3);
    engine::AudioSource& hum = *p.moveSound;
    EXPECT_FALSE(hum.isPlaying()) << "at rest";

    p._switchToOn = true;
    struct Sample {
        double at;
        bool humming;
        const char* what;
    };
    double now = 0.0;
    for (const Sample sample : {Sample{0.5, false, "in its pause at the start"},
                                {1.5, true, "on its way"},
                                {3.6, true, "on its way, 2.6 s into a 2 s loop"},
                                {4.5, false, "in its pause at the end"},
                                {5.5, true, "on its way back"}}) {
        wait(sample.at - now);
        now = sample.at;
        EXPECT_EQ(hum.isPlaying(), sample.humming)
            << sample.what << ", at z " << o.transform().position().z;
    }
    p.currentStat = PlatformStat::Off;  // as the switch's Off does, at once
    frames(1);
    EXPECT_FALSE(hum.isPlaying()) << "stopped where it is";
    EXPECT_GT(o.transform().position().z, 12.0f);
}

// Without a pause the platform goes straight on at each point, and so does its hum: one
// voice from the start, sounding in every frame, through a middle point and the turn at
// the end in On, until ToEnd brings it to rest at the end.
TEST_F(PlatformAboard, WithoutAPauseThePlatformHumsOnThroughItsPointsUntilItRests) {
    auto recording = std::make_unique<testing_support::RecordingDevice>();
    testing_support::RecordingDevice& device = *recording;
    world.setAudioDevice(std::move(recording));
    engine::GameObject& o = world.instantiate(templates::platformTemplate(), {18.0f, 1.0f, 11.0f},
                                              engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, true);
    auto& p = *o.getComponent<PlatformMoveCtr>();
    p.positions = {{18.0f, 1.0f, 11.0f}, {18.0f, 1.0f, 12.5f}, {18.0f, 1.0f, 14.0f}};
    p.stopTime = 0;
    frames(3);
    engine::AudioSource& hum = *p.moveSound;

    p._switchToOn = true;
    frames(1);
    ASSERT_TRUE(hum.isPlaying());
    // The hum's voice: the one started from its clip (the level's looping sounds started
    // again on this device too).
    const auto load = std::find(device.calls.begin(), device.calls.end(), "load platform_move.wav");
    ASSERT_TRUE(load != device.calls.end() && std::next(load) != device.calls.end());
    const std::string started = *std::next(load);
    ASSERT_EQ(started, "play " + std::to_string(device.lastVoice));
    const int humVoice = device.lastVoice;
    // 1.5 s to the middle point, 3 s to the end, 4.5 s back at the middle.
    bool turned = false;
    for (int frame = 1; frame < 300; ++frame) {
        world.runFrame(kDt);
        turned = turned || !p.incCurrentIndex;
        ASSERT_TRUE(hum.isPlaying())
            << "silent at frame " << frame << ", z " << o.transform().position().z;
        ASSERT_TRUE(device.isPlaying(humVoice)) << "started again at frame " << frame;
    }
    EXPECT_TRUE(turned) << "never reached the end";
    EXPECT_LT(o.transform().position().z, 12.5f) << "back past the middle point";

    p._switchToEnd = true;
    wait(4.0);
    EXPECT_FLOAT_EQ(o.transform().position().z, 14.0f);
    EXPECT_FALSE(hum.isPlaying()) << "at rest at the end";
    EXPECT_FALSE(device.isPlaying(humVoice));
}

}  // namespace
