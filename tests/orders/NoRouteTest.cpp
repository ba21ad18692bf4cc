// Walks that cannot be walked: a destination on a built block, or a member walled in. The
// route service says so, Walk refuses the plan (and a walk queued before the answer leaves
// the list when it comes), while a reachable destination still queues.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsWorld.h"
#include "PlanningMember.h"
#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "guards/PathCalculator.h"
#include "nav/NavGraph.h"
#include "nav/PathRequester.h"
#include "orders/WalkTask.h"

namespace {

using engine::Vec3;
using orders::TaskTypes;
using testing_support::kDt;

// A floor of unit blocks from (0, 0) to (12, 12), tops at y = 0. A test stands blocks on it
// with `block`, then `start` scans the ground and sets the member down.
class NoRoute : public testing::Test {
protected:
    void SetUp() override { testing_support::floorBlocks(world, 0, 12, 0, 12); }

    // A built block one unit high over the floor, from (x0, z0) to (x1, z1).
    void block(float x0, float z0, float x1, float z1) {
        testing_support::box(world, {x0, 0.0f, z0}, {x1, 1.0f, z1}, "built");
    }
    void start(Vec3 feet) {
        auto& graph = world.createObject("Pathfinder").addComponent<nav::NavGraph>();
        ASSERT_TRUE(graph.scan());
        engine::GameObject& o = world.createObject("PathCalculator");
        o.addComponent<guards::PathCalculator>();
        o.addComponent<nav::PathRequester>().graph = &graph;
        member = &testing_support::planningMember(world, feet);
        world.runFrame(kDt);
    }
    // Plans a walk to `to` and waits for its route's answer.
    void planAndWait(Vec3 to) {
        member->AddWayPoint(to);
        ASSERT_TRUE(runUntil([&] { return member->targetWalkTask->pathCalculated; }));
    }
    bool runUntil(const std::function<bool()>& done, int limit = 120) {
        for (int i = 0; i < limit && !done(); ++i) {
            world.runFrame(kDt);
        }
        return done();
    }

    engine::LogCapture log;
    engine::World world;
    orders::Humain* member = nullptr;
};

// A tap through a block lands on the ground under it; either way the end is on the block.
TEST_F(NoRoute, AWalkOntoABuiltBlockHasNoRouteAndWalkQueuesNothing) {
    block(7.5f, 3.5f, 10.5f, 6.5f);
    start({2, 0, 2});
    struct Case {
        const char* what;
        Vec3 to;
    };
    for (const Case& c :
         {Case{"the ground under the block", {9, 0, 5}}, Case{"the block's top", {9, 1, 5}}}) {
        SCOPED_TRACE(c.what);
        log.clear();
        planAndWait(c.to);
        EXPECT_TRUE(member->targetWalkTask->noRoute());
        EXPECT_FALSE(member->targetWalkTask->routeError.empty());
        member->AddWalkAction();
        EXPECT_TRUE(member->ActionsToDo.empty()) << "Walk refuses it";
        EXPECT_TRUE(member->targetWalkTask) << "the plan stays, marked as having no route";
        EXPECT_EQ(log.countContaining("Walk not queued: no route to"), 1);
    }

    // Beside the block the ground is reachable, and Walk queues the plan.
    planAndWait({9, 0, 9});
    EXPECT_FALSE(member->targetWalkTask->noRoute());
    member->AddWalkAction();
    ASSERT_EQ(member->ActionsToDo.size(), 1u);
    EXPECT_EQ(member->ActionsToDo[0]->type(), TaskTypes::Walk);
}

// Four blocks round the member's unit of floor: nothing he can step over.
TEST_F(NoRoute, AMemberWalledInHasNoRouteOut) {
    block(0.5f, 0.5f, 3.5f, 1.5f);
    block(0.5f, 2.5f, 3.5f, 3.5f);
    block(0.5f, 1.5f, 1.5f, 2.5f);
    block(2.5f, 1.5f, 3.5f, 2.5f);
    start({2, 0, 2});
    planAndWait({8, 0, 8});
    EXPECT_TRUE(member->targetWalkTask->noRoute());
    member->AddWalkAction();
    EXPECT_TRUE(member->ActionsToDo.empty());
}

// Walk pressed before the route came queues the walk; once the route turns out to be none,
// it leaves the list, the orders after it keep their place, and nothing is walked.
TEST_F(NoRoute, AWalkQueuedBeforeItsAnswerLeavesTheListWhenThereIsNoRoute) {
    block(7.5f, 3.5f, 10.5f, 6.5f);
    start({2, 0, 2});
    member->AddWayPoint({9, 0, 5});
    member->AddWalkAction();
    member->addCrouchTask();
    ASSERT_EQ(member->ActionsToDo.size(), 2u) << "queued while its route is asked for";
    ASSERT_TRUE(runUntil([&] { return member->ActionsToDo.size() == 1u; }));
    EXPECT_EQ(member->ActionsToDo[0]->type(), TaskTypes::Crouch);
    EXPECT_EQ(log.countContaining("Walk dropped: no route to"), 1);
    EXPECT_TRUE(member->lineRender->points.empty());

    member->enableActions(true);
    ASSERT_TRUE(runUntil([&] { return member->ActionsToDo.empty(); }));
    EXPECT_TRUE(member->isCrouching);
    EXPECT_EQ(member->transform().position(), Vec3(2, 0, 2)) << "nothing walked";
}

}  // namespace
