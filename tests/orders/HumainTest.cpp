// A planning member on a floor with a real route service: planning and chaining walks,
// stop orders, looks, postures, the hub's relays, and the walk's place in the route queue.

// [SECTION] Fixture  — a floor, the route queue and service, a member at (1, 0, 1)
// [SECTION] Planning — where walks start, replaced plans, the route lines
// [SECTION] Running  — stop orders, looks, postures
// [SECTION] Hub      — the relays queue real orders
// [SECTION] Queue    — a walk's request ahead of a guard's

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsWorld.h"
#include "PlanningMember.h"
#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "guards/PathCalculator.h"
#include "nav/NavGraph.h"
#include "nav/PathRequester.h"
#include "orders/WalkTask.h"

namespace {

using engine::Vec3;
using orders::TaskTypes;
using orders::WalkTask;
using testing_support::kDt;

// [SECTION] Fixture -------------------------------------------------------------------------

class PlanningMember : public testing::Test {
protected:
    // The floor has to exist before the scan, since the mesh is built from it. A failed scan is a
    // fatal failure, so gtest skips the test body and no test runs with `queue` or `member` still
    // null.
    void SetUp() override {
        testing_support::floorBlocks(world, 0, 8, 0, 8);
        auto& graph = world.createObject("Pathfinder").addComponent<nav::NavGraph>();
        ASSERT_TRUE(graph.scan());
        engine::GameObject& o = world.createObject("PathCalculator");
        queue = &o.addComponent<guards::PathCalculator>();
        o.addComponent<nav::PathRequester>().graph = &graph;
        member = &testing_support::planningMember(world, {1, 0, 1});
        world.runFrame(kDt);
    }

    // Runs frames until `done` holds; false when it has not after `limit` frames.
    bool runUntil(const std::function<bool()>& done, int limit = 400) {
        // `done` is asked before the first frame, so a condition that already holds runs no frame
        // at all.
        for (int i = 0; i < limit && !done(); ++i) {
            world.runFrame(kDt);
            onFrame();
        }
        // On success `done` is called a second time for the same frame, so a predicate with side
        // effects must tolerate being repeated.
        return done();
    }
    void run(int frames) {
        // The condition never holds, so exactly `frames` frames pass, each followed by `onFrame`.
        runUntil([] { return false; }, frames);
    }
    // Called after each frame run through `runUntil` or `run`, but not for the one in `SetUp`,
    // which calls the world directly.
    virtual void onFrame() {}

    bool idle() const { return member->ActionsToDo.empty(); }
    Vec3 position() const { return member->transform().position(); }
    static float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
    const WalkTask& walkAt(size_t i) const {
        // A bad index or an order of another kind throws here, which fails the test instead of
        // reading the wrong object.
        return dynamic_cast<const WalkTask&>(*member->ActionsToDo.at(i));
    }
    std::vector<Vec3> route() const { return member->lineRender->points; }

    // Declared before `world`, so it is constructed first and destroyed last, and outlives
    // everything the world holds.
    engine::LogCapture log;
    engine::World world;
    guards::PathCalculator* queue = nullptr;
    orders::Humain* member = nullptr;
};

// From the member's start at (1, 0, 1), `kA` lies 5 units along x and `kB` a further 5 along z. A
// straight line from the start to `kB` would stay about 3.5 units away from `kA`, so passing close
// to `kA` proves the first leg was walked.
const Vec3 kA{6, 0, 1};
const Vec3 kB{6, 0, 6};

// [SECTION] Planning ------------------------------------------------------------------------

TEST_F(PlanningMember, TwoWalksChainAndTheRouteShowsEachLegOnceItIsPlanned) {
    member->AddWayPoint(kA);
    member->AddWalkAction();
    member->AddWayPoint(kB);
    EXPECT_EQ(walkAt(0).startPoint, Vec3(1, 0.005f, 1)) << "from the feet, just above ground";
    ASSERT_TRUE(member->targetWalkTask);
    EXPECT_EQ(member->targetWalkTask->startPoint, kA) << "from where the queued walk ends";

    ASSERT_TRUE(runUntil([&] { return member->targetWalkTask->pathCalculated; }));
    // The route lines are compared one frame after the answer, once the member has had an update
    // in which to redraw them.
    run(1);
    // A copy, because the second leg is appended to it. Execution has not been enabled yet, so
    // both legs are still whole when they are compared with the line.
    std::vector<Vec3> legs = walkAt(0).patrolWayPoints;
    const std::vector<Vec3>& second = member->targetWalkTask->patrolWayPoints;
    ASSERT_FALSE(legs.empty());
    ASSERT_FALSE(second.empty());
    legs.insert(legs.end(), second.begin(), second.end());
    EXPECT_EQ(route(), legs) << "the plan not yet queued shows as well";
    EXPECT_EQ(member->lineRenderLighter->points, legs);

    member->AddWalkAction();
    member->enableActions(true);
    // Larger than any distance on this floor, so the first sample replaces it.
    float closestToA = 100.0f;
    ASSERT_TRUE(runUntil([&] {
        // Sampled between frames, because the member only passes `kA` on the way and its final
        // position says nothing about the first leg.
        closestToA = std::min(closestToA, flatDistance(position(), kA));
        return idle();
    }));
    EXPECT_LE(closestToA, 0.15f);
    EXPECT_LE(flatDistance(position(), kB), 0.15f);
    EXPECT_TRUE(route().empty()) << "no walk left to show";
}

TEST_F(PlanningMember, PlanningAgainReplacesTheUnqueuedPlanFromTheSameStart) {
    member->AddWayPoint(kA);
    member->AddWayPoint(kB);
    member->AddWalkAction();
    member->AddWalkAction();  // nothing planned any more
    ASSERT_EQ(member->ActionsToDo.size(), 1u);
    EXPECT_EQ(walkAt(0).destPoint, kB);
    // The start is still the feet and not `kA`: a plan that was never queued does not count as a
    // place the member will be.
    EXPECT_EQ(walkAt(0).startPoint, Vec3(1, 0.005f, 1));
    // The dropped plan's request still runs and frees the queue for the kept one.
    ASSERT_TRUE(runUntil([&] { return walkAt(0).pathCalculated; }));
    EXPECT_TRUE(queue->findPathTasks.empty());
    EXPECT_FALSE(walkAt(0).patrolWayPoints.empty());
}

// [SECTION] Running -------------------------------------------------------------------------

TEST_F(PlanningMember, AStopOrderPausesAfterTheFirstWalkUntilGoAgain) {
    // Enabled before there are any orders, to show that an empty list does not switch execution
    // off again. The orders added below therefore need no second Go.
    member->enableActions(true);
    run(3);  // Go with nothing to do
    EXPECT_TRUE(member->executeAction);
    member->AddWayPoint(kA);
    member->AddWalkAction();
    // No frame runs between these calls, so the stop and the second walk are on the list before
    // the first walk begins.
    member->addStopTask();
    member->AddWayPoint(kB);
    member->AddWalkAction();

    ASSERT_TRUE(runUntil([&] { return !member->executeAction; }));
    EXPECT_LE(flatDistance(position(), kA), 0.15f);
    // The walk to `kA` and the stop itself are both gone, and the walk to `kB` is what remains.
    ASSERT_EQ(member->ActionsToDo.size(), 1u);
    const Vec3 stoppedAt = position();
    run(30);
    EXPECT_EQ(position(), stoppedAt);

    member->enableActions(true);
    ASSERT_TRUE(runUntil([&] { return idle(); }));
    EXPECT_LE(flatDistance(position(), kB), 0.15f);
    // Finishing the list leaves execution on, unlike a stop order.
    EXPECT_TRUE(member->executeAction);
    member->addCrouchTask();  // still executing: runs at once
    run(1);
    EXPECT_TRUE(member->isCrouching);
}

TEST_F(PlanningMember, ALookOrderKeepsTheMemberFacingTheLastTargetAlsoWhileWalking) {
    game::InGameManager& hub = *game::InGameManager::GetInstance(world);
    member->addLookTask();
    // A look order takes its target from the hub's last map click, so without one nothing is
    // queued.
    EXPECT_TRUE(idle()) << "no map click yet";
    const Vec3 first{6, 0, 1};
    const Vec3 second{1, 0, 7};
    hub.isLastMapClicked = true;
    hub.lastMapClicked = first;
    member->addLookTask();
    hub.lastMapClicked = second;
    member->addLookTask();
    member->enableActions(true);
    run(3);
    EXPECT_EQ(member->watchPoint, second);
    // Cosine of the angle between the member's forward and the direction to `second`, worked out
    // from the current position because that direction changes as he walks. Above 0.999 means
    // within about 2.6 degrees.
    const auto facing = [&] {
        return glm::dot(member->transform().forward(), glm::normalize(second - position()));
    };
    EXPECT_GT(facing(), 0.999f);

    // This walk runs almost at right angles to the target. Near (3, 0, 1.8) the heading is about
    // (5, 2) in x and z and the target lies along (-2, 5.2), so a member facing where he walks
    // would score near 0.
    member->AddWayPoint({6, 0, 3});
    member->AddWalkAction();
    ASSERT_TRUE(runUntil([&] { return position().x > 3.0f; }));
    EXPECT_GT(facing(), 0.999f);
}

TEST_F(PlanningMember, PostureFlagsFollowCrouchWalkAndStand) {
    std::vector<std::string> flags;
    // Serves as the `runUntil` predicate and records changes of the flag. It notes the flag before
    // testing for idle, so the initial empty flag and the one left after the last order are both
    // in the list, and the repeated final call adds nothing.
    const auto note = [&] {
        if (flags.empty() || flags.back() != member->lastAnimationString) {
            flags.push_back(member->lastAnimationString);
        }
        return idle();
    };
    member->addCrouchTask();
    member->AddWayPoint(kA);
    member->AddWalkAction();
    member->enableActions(true);
    ASSERT_TRUE(runUntil(note));
    // There is no idle flag between the first two entries: crouching alone never shows one at the
    // end of a frame before the walk sets its own.
    EXPECT_EQ(flags, (std::vector<std::string>{"", "walk-rifle-crouch", "idle-rifle-crouch"}));
    EXPECT_TRUE(log.has("disabling walk-rifle-crouch"));
    EXPECT_FALSE(member->anim->getBool("walk-rifle-crouch"));
    EXPECT_TRUE(member->anim->getBool("idle-rifle-crouch"));

    // Adding the order and carrying it out log separate lines, so the first can be checked before
    // any frame has run.
    member->addStandTask();
    EXPECT_TRUE(log.has("adding stand task"));
    run(1);
    EXPECT_TRUE(log.has("process stand task"));
    EXPECT_FALSE(member->isCrouching);
    EXPECT_EQ(member->lastAnimationString, "");
    EXPECT_FALSE(member->anim->getBool("idle-rifle-crouch"));

    // Execution is still on from the crouched walk, so one frame is enough for the upright walking
    // flag to appear.
    member->AddWayPoint({1, 0, 1});
    member->AddWalkAction();
    run(1);
    EXPECT_EQ(member->lastAnimationString, "walk-rifle");
    EXPECT_TRUE(member->anim->getBool("walk-rifle"));
}

TEST_F(PlanningMember, TheSelectionRingIsAClosedPentagonStartingTwentyDegreesOffY) {
    const std::vector<Vec3>& ring = member->circleUnderPlayer->points;
    // Five corners plus the first one repeated, which closes the line.
    ASSERT_EQ(ring.size(), 6u);
    EXPECT_FALSE(member->circleUnderPlayer->useWorldSpace);
    EXPECT_NEAR(glm::distance(ring.front(), ring.back()), 0.0f, 1e-5f);
    // The angle is measured from the y axis towards x, so with radius 2 the first corner is about
    // (0.684, 1.879, 0), in the ring's own space.
    const float a = glm::radians(20.0f);
    EXPECT_NEAR(glm::distance(ring.front(), Vec3(2 * std::sin(a), 2 * std::cos(a), 0)), 0.0f,
                1e-5f);
    for (const Vec3& p : ring) {
        EXPECT_NEAR(glm::length(p), 2.0f, 1e-5f);
    }
    EXPECT_EQ(member->circleUnderPlayerLighter->points, ring);
}

// [SECTION] Hub -----------------------------------------------------------------------------

TEST_F(PlanningMember, TheHubsRelaysQueueTheirOrdersOnTheCurrentMember) {
    game::InGameManager& hub = *game::InGameManager::GetInstance(world);
    hub.m_currentHumain = member;
    // The look relay needs a map click and the walk relay needs a plan, so both are prepared
    // before the relays are called.
    hub.isLastMapClicked = true;
    hub.lastMapClicked = kB;
    member->AddWayPoint(kA);
    hub.CrouchAction();
    hub.standAction();
    hub.LookAction();
    hub.walkAction();
    hub.StopAction();
    std::vector<TaskTypes> kinds;
    // No frame has run and execution is off, so the list still holds the orders in the sequence
    // the relays were called.
    for (const auto& task : member->ActionsToDo) {
        kinds.push_back(task->type());
    }
    EXPECT_EQ(kinds, (std::vector<TaskTypes>{TaskTypes::Crouch, TaskTypes::Stand, TaskTypes::Watch,
                                             TaskTypes::Walk, TaskTypes::Stop}));
}

// [SECTION] Queue ---------------------------------------------------------------------------

// Notes, after every frame, when the walk's answer arrived and when the next request began.
class WalkThenChase : public PlanningMember {
protected:
    void onFrame() override {
        const std::int64_t frame = world.time().frame();
        // The check for a negative value keeps the first frame in which the answer was seen; later
        // frames leave it alone.
        if (walk != nullptr && walk->pathCalculated && walkAnswered < 0) {
            walkAnswered = frame;
        }
        // The chase counts as started when its request is at the front and running. Its
        // destination tells it apart from the walk's request, which ends at `kB`.
        if (!queue->findPathTasks.empty() && queue->findPathTasks[0].isRunning &&
            queue->findPathTasks[0].point2 == chaseTo && chaseStarted < 0) {
            chaseStarted = frame;
        }
    }
    // Not owned: the member's current plan keeps the walk alive, so a test must not replace that
    // plan while frames are still running.
    const WalkTask* walk = nullptr;
    Vec3 chaseTo{7, 0, 7};
    std::int64_t walkAnswered = -1;
    std::int64_t chaseStarted = -1;
};

TEST_F(WalkThenChase, AGuardsChaseRequestStartsOnlyAfterTheWalksHandlerRan) {
    engine::GameObject& o = world.createObject("guard");
    o.transform().setPosition({7, 0, 1});
    auto& guard = o.addComponent<guards::EvilGard>();
    // Planned before the guard asks, which puts the walk's request at the front of the queue.
    member->AddWayPoint(kB);
    walk = member->targetWalkTask.get();
    // The guard's request takes its destination from these fields, so they are set before
    // `findPath` is called.
    guard.lastPlayerPosition = chaseTo;
    guard.lastPlayerPostionChanged = true;
    guard.findPath();
    ASSERT_EQ(queue->findPathTasks.size(), 2u);
    EXPECT_EQ(queue->findPathTasks[0].point2, kB);

    ASSERT_TRUE(runUntil([&] { return guard.pathCalculated; }, 20));
    // Without this check, a walk never seen as answered would leave -1 here and the comparison
    // below could pass for nothing.
    ASSERT_GE(walkAnswered, 0);
    // Strictly later: both numbers are sampled after a frame, so the chase may not even be seen
    // running at the end of the frame that delivered the walk's answer.
    EXPECT_GT(chaseStarted, walkAnswered);
    EXPECT_FALSE(walk->patrolWayPoints.empty());
    EXPECT_TRUE(queue->findPathTasks.empty());
}

}  // namespace
