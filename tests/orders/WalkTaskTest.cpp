// A walk order on routes answered by hand: waypoint by waypoint with a one-frame pause at
// each, when a waypoint counts as reached, and what a bad route answer does.

// [SECTION] Fixture   — a member and a route queue that never answers by itself
// [SECTION] Walking   — waypoints, pauses, the end of a walk
// [SECTION] Arrival   — the distance rule
// [SECTION] Answers   — the handler's outcomes

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PlanningMember.h"
#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "guards/PathCalculator.h"
#include "nav/Path.h"
#include "orders/CrouchTask.h"
#include "orders/WalkTask.h"

namespace {

using engine::Vec3;
using orders::WalkTask;
using testing_support::kDt;

// [SECTION] Fixture -------------------------------------------------------------------------

// The queue has no requester, so every route waits until the test answers it.
class HandAnsweredWalk : public testing::Test {
protected:
    void SetUp() override {
        queue = &world.createObject("PathCalculator").addComponent<guards::PathCalculator>();
        member = &testing_support::planningMember(world, {0, 0, 0});
        world.runFrame(kDt);
    }

    // A walk queued on the member, its route asked for and waiting.
    std::shared_ptr<WalkTask> queuedWalk(Vec3 destination) {
        auto walk = std::make_shared<WalkTask>(*member, destination, Vec3(0, 0.005f, 0));
        member->ActionsToDo.push_back(walk);
        return walk;
    }

    static std::shared_ptr<nav::Path> route(std::vector<Vec3> waypoints) {
        auto path = std::make_shared<nav::Path>(Vec3(0.0f), waypoints.back());
        path->succeed(std::move(waypoints));
        return path;
    }

    Vec3 position() const { return member->transform().position(); }

    engine::LogCapture log;
    engine::World world;
    guards::PathCalculator* queue = nullptr;
    orders::Humain* member = nullptr;
};

// [SECTION] Walking -------------------------------------------------------------------------

TEST_F(HandAnsweredWalk, WalksToEachOfThreeWaypointsPausingOneFrameOnEachArrival) {
    const std::vector<Vec3> waypoints{{1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    auto walk = queuedWalk(waypoints.back());
    ASSERT_EQ(queue->findPathTasks.size(), 1u);
    EXPECT_TRUE(walk->pathCalculating);
    walk->processPathDone(route(waypoints));
    EXPECT_TRUE(queue->findPathTasks.empty());
    member->enableActions(true);

    std::vector<int> arrivalFrames;
    int doneFrame = -1;
    for (int frame = 0; frame < 200 && doneFrame < 0; ++frame) {
        const Vec3 before = position();
        const int index = walk->currentPatroleIndex;
        world.runFrame(kDt);
        const bool moved = glm::distance(before, position()) > 1e-6f;
        EXPECT_FLOAT_EQ(position().y, 0.0f) << "turns only about the vertical";
        if (walk->isDone) {
            doneFrame = frame;
            EXPECT_FALSE(moved);
            EXPECT_EQ(member->mouve->_speed, 0.0f);
        } else if (walk->currentPatroleIndex != index) {
            EXPECT_EQ(walk->currentPatroleIndex, index + 1);
            EXPECT_FALSE(moved) << "an arrival frame does not move";
            EXPECT_LE(glm::distance(position(), waypoints[static_cast<size_t>(index)]), 0.15f);
            arrivalFrames.push_back(frame);
        } else {
            EXPECT_TRUE(moved);
            EXPECT_FLOAT_EQ(member->mouve->_speed, member->speedWalk);
        }
    }
    ASSERT_EQ(arrivalFrames.size(), 3u);
    EXPECT_EQ(doneFrame, arrivalFrames.back() + 1) << "done at the update after the last arrival";
    EXPECT_TRUE(member->ActionsToDo.empty());
    EXPECT_EQ(log.countContaining("remove task"), 1);
}

TEST_F(HandAnsweredWalk, AWaypointCloseByButTooHighIsNeverReached) {
    auto walk = queuedWalk({0.1f, 0.6f, 0});
    walk->processPathDone(route({{0.1f, 0.6f, 0}}));
    member->enableActions(true);
    for (int i = 0; i < 60; ++i) {
        world.runFrame(kDt);
    }
    EXPECT_EQ(walk->currentPatroleIndex, 0);
    EXPECT_FALSE(walk->isDone);
    EXPECT_FLOAT_EQ(member->mouve->_speed, member->speedWalk) << "it keeps walking at it";
}

// Without a route the walk neither moves nor ends; a failed route ends it at its next update,
// and the order behind it runs in the frame after.
TEST_F(HandAnsweredWalk, AWalkWaitsForItsRouteAndAFailedRouteEndsItAtOnce) {
    auto walk = queuedWalk({5, 0, 5});
    member->addCrouchTask();
    member->enableActions(true);
    for (int i = 0; i < 5; ++i) {
        world.runFrame(kDt);
    }
    EXPECT_EQ(position(), Vec3(0.0f));
    EXPECT_EQ(member->ActionsToDo.size(), 2u);
    EXPECT_EQ(queue->findPathTasks.size(), 1u) << "asked once, not again while waiting";

    auto failed = std::make_shared<nav::Path>(Vec3(0.0f), Vec3(5, 0, 5));
    failed->fail("no way");
    walk->processPathDone(failed);
    world.runFrame(kDt);
    EXPECT_TRUE(walk->isDone);
    EXPECT_EQ(position(), Vec3(0.0f));
    ASSERT_EQ(member->ActionsToDo.size(), 1u);
    EXPECT_FALSE(member->isCrouching);
    world.runFrame(kDt);
    EXPECT_TRUE(member->isCrouching);
    EXPECT_TRUE(member->ActionsToDo.empty());
}

// [SECTION] Arrival -------------------------------------------------------------------------

TEST(WalkArrival, NearOnTheGroundCountsHorizontallyElseIn3D) {
    struct Case {
        Vec3 offset;
        float distance;
    };
    const Case cases[] = {
        {{0.1f, 0.6f, 0.0f}, 0.608276f},  // close by but a step too high: not reached
        {{0.1f, 0.5f, 0.1f}, 0.141421f},  // within half a unit of height: horizontal
        {{0.1f, -0.4f, 0.0f}, 0.1f},      // below as well
        {{0.15f, 0.0f, 0.0f}, 0.15f},     // the edge of reach
        {{0.2f, 0.0f, 0.0f}, 0.2f},       // too far on x
        {{0.0f, 0.3f, 0.16f}, 0.34f},     // too far on z: the height counts again
    };
    const Vec3 feet{3.0f, 1.0f, -2.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y << ", " << c.offset.z);
        EXPECT_NEAR(WalkTask::getDistanceToCurrentPoint(feet + c.offset, feet), c.distance, 1e-5f);
    }
}

// [SECTION] Answers -------------------------------------------------------------------------

TEST_F(HandAnsweredWalk, EveryAnswerMarksTheRouteArrivedAndFreesTheQueue) {
    auto pending = std::make_shared<nav::Path>(Vec3(0.0f), Vec3(2, 0, 2));
    auto failed = std::make_shared<nav::Path>(Vec3(0.0f), Vec3(2, 0, 2));
    failed->fail("no way");
    auto empty = std::make_shared<nav::Path>(Vec3(0.0f), Vec3(2, 0, 2));
    empty->succeed({});
    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 1}, {2, 0, 2}};
    struct Case {
        std::shared_ptr<nav::Path> path;
        const char* line;
        std::vector<Vec3> waypoints;
    };
    const Case cases[] = {
        {nullptr, nullptr, {}},
        {pending, "pathFinder.IsDone() == false", {}},
        {failed, "error found =>no way", {}},
        {empty, "too close cant addd path", {}},
        {route(points), nullptr, points},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line != nullptr ? c.line : "no line");
        log.clear();
        queue->findPathTasks.clear();
        WalkTask walk(*member, {2, 0, 2}, {0, 0.005f, 0});
        ASSERT_EQ(queue->findPathTasks.size(), 1u);
        EXPECT_EQ(queue->findPathTasks[0].point1, Vec3(0, 0.005f, 0));
        EXPECT_EQ(queue->findPathTasks[0].point2, Vec3(2, 0, 2));
        walk.processPathDone(c.path);
        EXPECT_FALSE(walk.pathCalculating);
        EXPECT_TRUE(walk.pathCalculated);
        EXPECT_EQ(walk.patrolWayPoints, c.waypoints);
        EXPECT_TRUE(queue->findPathTasks.empty());
        EXPECT_EQ(log.lines().size(), c.line != nullptr ? 1u : 0u);
        if (c.line != nullptr) {
            EXPECT_TRUE(log.has(c.line));
        }
    }
}

// The queue's answer can come after the plan was replaced and its walk is gone.
TEST_F(HandAnsweredWalk, AnAnswerForAWalkThatIsGoneStillFreesTheQueue) {
    auto walk = std::make_shared<WalkTask>(*member, Vec3(2, 0, 2), Vec3(0.0f));
    const guards::PathCalculator::Callback callback = queue->findPathTasks.at(0).callback;
    walk.reset();
    callback(route({{2, 0, 2}}));
    EXPECT_TRUE(queue->findPathTasks.empty());
}

}  // namespace
