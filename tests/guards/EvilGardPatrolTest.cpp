// A guard on the squad's fixture level: which path it takes, the order in which it walks
// its points and pauses, when a point counts as reached, its way back, that it never
// walks off the grid, and how fast it falls where there is no ground.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../characters/SquadFixture.h"
#include "engine/Transform.h"
#include "guards/EvilGard.h"
#include "level/MapPathId.h"

namespace {

using engine::Vec3;
using guards::EvilGard;
using State = EvilGard::GuardState;

// An L on the open floor, well away from the squad, the block and the low ceiling.
const Vec3 kP0{16.0f, 0.5f, 14.0f};
const Vec3 kP1{19.0f, 0.5f, 14.0f};
const Vec3 kP2{19.0f, 0.5f, 11.0f};

class GuardPatrol : public testing_support::SquadLevel {
protected:
    // A guard at `feet` that will take the path registered under `pathId` at its start.
    EvilGard& patrollingGuard(Vec3 feet, const std::string& pathId) {
        EvilGard& guard = guardAt(feet);
        guard.mapPathId = pathId;
        frames(2);
        return guard;
    }

    // Which of the points `points` the guard stands at (nearest), by index.
    static int nearest(const EvilGard& guard, const std::vector<Vec3>& points) {
        int best = 0;
        for (size_t i = 1; i < points.size(); ++i) {
            if (glm::distance(guard.transform().position(), points[i]) <
                glm::distance(guard.transform().position(), points[static_cast<size_t>(best)])) {
                best = static_cast<int>(i);
            }
        }
        return best;
    }
};

TEST_F(GuardPatrol, WalksBackAndForthPausingTwiceAtItsStartOrLoops) {
    struct Case {
        bool loop;
        std::vector<int> arrivals;  // indices of kP0, kP1, kP2
    };
    const Case cases[] = {
        {false, {0, 1, 2, 1, 0, 0, 1, 2}},
        {true, {0, 1, 2, 0, 1, 2}},
    };
    const std::vector<Vec3> points{kP0, kP1, kP2};
    hub().addGuardPathsFromMap({kP1, kP2}, "L");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop ? "looping" : "back and forth");
        EvilGard& guard = guardAt(kP0);
        guard.mapPathId = "L";
        guard.loopPatrol = c.loop;
        // Every arrival starts a pause; the second pause at the start follows the first
        // within one frame step, so the pause's start time tells arrivals apart.
        std::vector<int> arrivals;
        std::vector<double> arrivedAt;
        for (int i = 0; i < 60 * 40 && arrivals.size() < c.arrivals.size(); ++i) {
            frames(1);
            if (guard.patrolWaiting &&
                (arrivedAt.empty() || guard.waitTimeStart != arrivedAt.back())) {
                arrivals.push_back(nearest(guard, points));
                arrivedAt.push_back(guard.waitTimeStart);
                EXPECT_LT(glm::distance(guard.transform().position(),
                                        points[static_cast<size_t>(arrivals.back())]),
                          guard.minDistanceToReachDestination + 0.05f);
            }
        }
        EXPECT_EQ(arrivals, c.arrivals);
        for (size_t i = 1; i < arrivedAt.size(); ++i) {
            EXPECT_GT(arrivedAt[i] - arrivedAt[i - 1], guard.waitTime) << "a pause at each arrival";
            if (arrivals[i] == arrivals[i - 1]) {
                EXPECT_LT(arrivedAt[i] - arrivedAt[i - 1], guard.waitTime + 0.1)
                    << "the second pause follows the first at once";
            }
        }
        world.destroy(guard.gameObject());
        frames(1);
    }
}

TEST_F(GuardPatrol, TakesTheScenesPathForItsIdElseTheLevelFilesPath) {
    const std::vector<Vec3> fromFile{kP1};
    const std::vector<Vec3> fromScene{kP2};
    hub().addGuardPathsFromMap(fromFile, "both");
    hub().addGuardPathsFromMap(fromFile, "fileOnly");
    auto& marker = world.createObject("sceneMarker").addComponent<level::MapPathId>();
    marker.pathing = fromScene;
    hub().addGuardPath(marker, "both");
    hub().addGuardPath(marker, "sceneOnly");
    struct Case {
        const char* id;
        std::vector<Vec3> expected;  // after the guard's own position
    };
    const Case cases[] = {
        {"both", fromScene}, {"sceneOnly", fromScene}, {"fileOnly", fromFile}, {"unknown", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EvilGard& guard = patrollingGuard(kP0, c.id);
        ASSERT_TRUE(guard.paths.has_value());
        std::vector<Vec3> expected{kP0};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(*guard.paths, expected);
        EXPECT_TRUE(guard.canPatrol);
        world.destroy(guard.gameObject());
        frames(1);
    }
    EvilGard& noId = patrollingGuard(kP0, "");
    EXPECT_FALSE(noId.paths.has_value());
    EXPECT_FALSE(noId.canPatrol);
}

TEST_F(GuardPatrol, APointIsReachedWithinTheDistanceOfTheFeetOrOfThirtyThreeAboveThem) {
    struct Case {
        Vec3 offset;  // of the point from the guard's feet
        bool reached;
    };
    const Case cases[] = {
        {{0.0f, 0.33f, 0.0f}, true},   // on a step above the guard
        {{0.0f, 0.62f, 0.0f}, true},   // 0.29 from the raised measure
        {{0.0f, 0.65f, 0.0f}, false},  // 0.32 from it
        {{0.0f, -0.29f, 0.0f}, true},  // below the feet only the feet count
        {{0.0f, -0.31f, 0.0f}, false}, {{0.29f, 0.33f, 0.0f}, true}, {{0.31f, 0.33f, 0.0f}, false},
    };
    EvilGard& guard = patrollingGuard(kP0, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point at +" << engine::toString(c.offset));
        const Vec3 feet = guard.transform().position();
        guard.canPatrol = true;
        guard.paths = std::vector<Vec3>{feet, feet + c.offset};
        guard.currentIndex = 1;
        guard.incDec = 1;
        guard.patrolWaiting = false;
        guard.doPatrol();
        EXPECT_EQ(guard.patrolWaiting, c.reached);
        EXPECT_EQ(guard.currentIndex, c.reached ? 0 : 1);
        guard.transform().setPosition(feet);
    }
}

TEST_F(GuardPatrol, AtTheGridsEdgeItTurnsToItsTargetButDoesNotStepOff) {
    // The floor's first cell is x = 10, covering x from 9.5 on; the next point lies off the
    // level.
    hub().addGuardPathsFromMap({{7.0f, 0.5f, 13.0f}}, "off");
    EvilGard& guard = patrollingGuard({10.8f, 0.5f, 13.0f}, "off");
    wait(guard.waitTime + 2.0);
    const Vec3 at = guard.transform().position();
    EXPECT_EQ(guard.guardState, State::Patrol);
    EXPECT_EQ(guard.currentIndex, 1);
    EXPECT_NEAR(guard.transform().eulerAngles().y, 270.0f, 1.0f) << "faces its target";
    // The probe, 0.125 ahead, left the grid at 9.5.
    EXPECT_NEAR(at.x, 9.6f, 0.04f) << "stopped where the probe left the grid";
    EXPECT_NEAR(at.y, 0.5f, 0.05f) << "still on the floor";
    wait(1.0);
    EXPECT_NEAR(guard.transform().position().x, at.x, 1e-4f);
}

// With nothing under it a guard falls at 9 units/s² up to 20 units/s, and no faster.
TEST_F(GuardPatrol, WithNoGroundUnderItItFallsAtUpToTwentyUnitsASecond) {
    EvilGard& guard = guardAt({25.0f, 25.0f, 14.0f});  // beyond the floor's +x end
    frames(1);
    std::vector<float> speeds;  // downward, units/s, frame by frame
    float y = guard.transform().position().y;
    for (int i = 0; i < 210; ++i) {
        frames(1);
        const float now = guard.transform().position().y;
        speeds.push_back((y - now) / static_cast<float>(testing_support::kDt));
        y = now;
    }
    EXPECT_NEAR(speeds[59], 9.0f, 0.3f) << "after 1 s";
    EXPECT_NEAR(speeds[119], 18.0f, 0.3f) << "after 2 s";
    for (size_t i = 0; i < speeds.size(); ++i) {
        ASSERT_LE(speeds[i], 20.0f + 1e-3f) << "frame " << i;
    }
    for (size_t i = 140; i < speeds.size(); ++i) {
        ASSERT_NEAR(speeds[i], 20.0f, 1e-3f)
            << "frame " << i << ": held at 20 once it is reached, at 2.22 s";
    }
}

TEST_F(GuardPatrol, OnItsWayBackItWalksTheQueuedRouteAndPatrolsOnArrival) {
    EvilGard& guard = patrollingGuard(kP0, "");
    guard.lastPatrolPosition = kP2;
    guard.guardState = State::PathingBackToPatrol;
    frames(1);
    EXPECT_TRUE(guard.pathCalculating) << "asked for its way back";
    for (int i = 0; i < 60 * 6 && guard.guardState != State::Patrol; ++i) {
        frames(1);
        EXPECT_TRUE(guard.guardState == State::PathingBackToPatrol ||
                    guard.guardState == State::Patrol);
    }
    EXPECT_EQ(guard.guardState, State::Patrol);
    const Vec3 at = guard.transform().position();
    EXPECT_LT(glm::distance(Vec3(at.x, 0.0f, at.z), Vec3(kP2.x, 0.0f, kP2.z)),
              guard.minDistanceToReachDestination + 0.05f);
    EXPECT_TRUE(guard.subPathsToPlayer.empty());
    EXPECT_FALSE(guard.pathCalculating);
}

}  // namespace
