// The level's route queue: one request at a time, in order, freed only by the
// completion handlers; and the guards' requests and handler.

// [SECTION] Fixture        — a floor, the queue, and handlers that note what they got
// [SECTION] Queue order    — one request at a time, freed only by the handlers
// [SECTION] The scan       — requests before it, and after it has failed
// [SECTION] Guard requests — chase, noise and the way back; the guards' handler

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PhysicsWorld.h"
#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "guards/PathCalculator.h"
#include "nav/NavGraph.h"
#include "nav/PathRequester.h"

namespace {

using engine::Vec3;
using guards::PathCalculator;
using testing_support::kDt;

// [SECTION] Fixture -------------------------------------------------------------------------

class Queue : public testing::Test {
protected:
    void SetUp() override {
        testing_support::floorBlocks(world, 0, 8, 0, 8);
        // The graph is added but not scanned here. Each test calls scan() itself, so a test can
        // also queue requests first and watch them wait for the graph.
        graph = &world.createObject("Pathfinder").addComponent<nav::NavGraph>();
        engine::GameObject& o = world.createObject("PathCalculator");
        queue = &o.addComponent<PathCalculator>();
        requester = &o.addComponent<nav::PathRequester>();
        requester->graph = engine::Handle<nav::NavGraph>(graph);
        // One frame runs before a test touches the queue, so the new components have been through
        // a frame and frame numbers noted later come after it.
        world.runFrame(kDt);
    }

    std::int64_t frame() const { return world.time().frame(); }

    // A handler that notes when it ran and what it got, then frees the queue.
    PathCalculator::Callback noting(const std::string& name, bool freeQueue = true) {
        // The name is captured by value because the callback runs frames later, when the string
        // passed to noting() is gone. Capturing this ties the callback to the fixture, which
        // outlives the world it owns.
        return [this, name, freeQueue](const std::shared_ptr<nav::Path>& path) {
            // Noted before the removal, so `done` holds its own share of the path and tests can
            // still read the waypoints or the error once the request has left the queue.
            done.push_back({name, frame(), path});
            if (freeQueue) {
                PathCalculator::GetInstance(world)->removePath(path);
            }
        };
    }

    // Runs frames, noting the frame in which each request was handed to the service.
    void run(int frames) {
        // The queue is looked at after each frame, so a start is noted with the number of the
        // frame that has just run. A request that started and left within one frame would go
        // unnoticed, but the tests expect an answer in a later frame than the start.
        for (int i = 0; i < frames; ++i) {
            world.runFrame(kDt);
            int running = 0;
            for (size_t k = 0; k < queue->findPathTasks.size(); ++k) {
                if (queue->findPathTasks[k].isRunning) {
                    ++running;
                    EXPECT_EQ(k, 0u) << "only the head may run";
                }
            }
            EXPECT_LE(running, 1);
            // A request stays running over several frames, so it is noted only when its path
            // differs from the last one noted. That also holds across separate run() calls in one
            // test.
            if (running == 1 && queue->findPathTasks[0].path != lastStarted) {
                lastStarted = queue->findPathTasks[0].path;
                started.push_back(frame());
            }
        }
    }

    struct Done {
        std::string name;
        std::int64_t frame;
        std::shared_ptr<nav::Path> path;
    };

    // Declared before the world, so it is constructed first and destroyed last, and it is still
    // there while the world is torn down.
    engine::LogCapture log;
    engine::World world;
    nav::NavGraph* graph = nullptr;
    PathCalculator* queue = nullptr;
    nav::PathRequester* requester = nullptr;
    std::vector<Done> done;
    std::vector<std::int64_t> started;
    // Holding a share keeps the old path alive, so a later path cannot be given the same address
    // and be mistaken for one already noted.
    std::shared_ptr<nav::Path> lastStarted;
};

// [SECTION] Queue order ---------------------------------------------------------------------

TEST_F(Queue, EmptyQueueDoesNothing) {
    ASSERT_TRUE(graph->scan());
    run(3);
    EXPECT_EQ(PathCalculator::GetInstance(world), queue);
    EXPECT_EQ(queue->tasksCount, 0);
    EXPECT_FALSE(queue->currentTaskStat);
    EXPECT_EQ(requester->pendingCount(), 0);
    EXPECT_TRUE(started.empty());
}

TEST_F(Queue, RequestsStartOneAtATimeInQueueOrderEachAfterThePreviousWasRemoved) {
    ASSERT_TRUE(graph->scan());
    queue->GetPath(noting("a"), {1, 0, 1}, {7, 0, 7});
    queue->GetPath(noting("b"), {1, 0, 1}, {2, 0, 7});
    queue->GetPath(noting("c"), {7, 0, 1}, {1, 0, 7});
    // No frame has run since the three calls, so GetPath itself only queues; the starting is left
    // to the frames.
    EXPECT_EQ(queue->findPathTasks.size(), 3u);
    // Ten frames leave room to spare: with a start, an answer one frame later and the next start
    // one frame after that, three requests take six frames.
    run(10);
    ASSERT_EQ(done.size(), 3u);
    ASSERT_EQ(started.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(done[i].name, std::string(1, static_cast<char>('a' + i)));
        EXPECT_TRUE(done[i].path->isDone());
        EXPECT_FALSE(done[i].path->hasError()) << done[i].path->errorText();
        EXPECT_GT(done[i].frame, started[i]) << "answered in a later frame than it started";
        if (i > 0) {
            EXPECT_GT(started[i], done[i - 1].frame)
                << "started only after the one ahead was removed";
        }
    }
    // The three requests end at different points, so this shows that "b" got the route to its own
    // end (2, 0, 7) and not that of a neighbour in the queue.
    EXPECT_LT(glm::distance(done[1].path->waypoints().back(), Vec3(2, 0, 7)), 0.1f);
    EXPECT_TRUE(queue->findPathTasks.empty());
    EXPECT_EQ(queue->tasksCount, 0);
}

TEST_F(Queue, AFailedPathStillFreesTheQueueForTheNextFrame) {
    ASSERT_TRUE(graph->scan());
    // The end (40, 0, 40) lies far off the floor, which SetUp lays out between 0 and 8, so no
    // route can reach it.
    queue->GetPath(noting("far"), {1, 0, 1}, {40, 0, 40});
    queue->GetPath(noting("near"), {1, 0, 1}, {3, 0, 3});
    run(6);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_TRUE(done[0].path->hasError());
    EXPECT_FALSE(done[0].path->errorText().empty());
    EXPECT_TRUE(done[0].path->waypoints().empty());
    ASSERT_EQ(started.size(), 2u);
    // The exact frame matters here: a failure costs the queue no extra wait. If "far" is answered
    // in frame 5, "near" has to start in frame 6.
    EXPECT_EQ(started[1], done[0].frame + 1);
    EXPECT_FALSE(done[1].path->hasError());
}

TEST_F(Queue, OnlyTheHandlersRemoveRequests) {
    ASSERT_TRUE(graph->scan());
    queue->GetPath(noting("keeps", false), {1, 0, 1}, {7, 0, 7});
    queue->GetPath(noting("waits"), {1, 0, 1}, {3, 0, 3});
    run(8);
    ASSERT_EQ(done.size(), 1u);
    // The answered request still sits at the head and counts, so the total is two: "keeps", done
    // but not removed, and "waits" behind it. currentTaskStat stays true for the same reason, and
    // that holds back the next start.
    EXPECT_EQ(queue->tasksCount, 2);
    EXPECT_TRUE(queue->currentTaskStat);
    queue->removePath(done[0].path);
    run(4);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[1].name, "waits");
    // Removing from an empty queue is harmless.
    queue->removePath(nullptr);
    // Exactly one such line also shows that the earlier removals, made while requests were queued,
    // did not log it.
    EXPECT_EQ(log.countContaining("removePath with no path queued"), 1);
}

// [SECTION] The scan ------------------------------------------------------------------------

TEST_F(Queue, RequestsBeforeTheScanStartAndWaitForTheGraph) {
    queue->GetPath(noting("early"), {1, 0, 1}, {7, 0, 7});
    run(5);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(done.empty());
    // The request was handed over and is the running head, yet its path is neither answered nor
    // failed. It needs no second request: the scan below lets this same one finish.
    EXPECT_FALSE(queue->findPathTasks[0].path->isDone());
    ASSERT_TRUE(graph->scan());
    run(2);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_FALSE(done[0].path->waypoints().empty());
}

// A level with no walkable ground: its one scan fails, and every route, asked before the
// scan or after it, fails with the scan's reason instead of waiting for a graph that never
// comes.
TEST_F(Queue, AfterAFailedScanEveryRequestFailsWithTheScansReason) {
    engine::GameObject& o = world.createObject("guard");
    o.transform().setPosition({1, 0, 1});
    auto& guard = o.addComponent<guards::EvilGard>();
    queue->GetPath(noting("before"), {1, 0, 1}, {7, 0, 7});
    run(3);
    // "before" must already be running when the scan fails, so that the test covers a request
    // waiting in the service as well as those queued afterwards.
    ASSERT_EQ(started.size(), 1u);
    ASSERT_TRUE(done.empty());

    graph->walkableLayers = 0;  // the floor is no longer ground
    ASSERT_FALSE(graph->scan());
    const std::string reason = graph->scanError();
    ASSERT_FALSE(reason.empty());
    queue->GetPath(noting("after"), {1, 0, 1}, {3, 0, 3});
    guard.lastPlayerPosition = {6, 0, 6};
    // findPath() sends a request only when this flag is set, so without it the guard would add
    // nothing to the queue.
    guard.lastPlayerPostionChanged = true;
    guard.findPath();
    run(8);

    // Three requests were queued but only two are noted, because the guard's goes to its own
    // handler. Its outcome is checked below through its flags and the log.
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].name, "before");
    EXPECT_EQ(done[1].name, "after");
    for (const Done& d : done) {
        EXPECT_TRUE(d.path->isDone());
        EXPECT_EQ(d.path->errorText(), reason);
        EXPECT_TRUE(d.path->waypoints().empty());
    }
    // A failure ends the guard's request just as a success does; a flag left set would block its
    // next findPath().
    EXPECT_FALSE(guard.pathCalculating);
    EXPECT_TRUE(guard.pathCalculated);
    EXPECT_TRUE(log.has("error found =>" + reason));
    EXPECT_TRUE(queue->findPathTasks.empty());
}

// [SECTION] Guard requests ------------------------------------------------------------------

// A guard standing on the floor, its requests going through the fixture's queue.
class GuardRequests : public Queue {
protected:
    void SetUp() override {
        // The base fixture goes first, since it creates the graph scanned on the next line and the
        // queue the guard's requests go to.
        Queue::SetUp();
        ASSERT_TRUE(graph->scan());
        engine::GameObject& o = world.createObject("guard");
        o.transform().setPosition({1, 0, 1});
        guard = &o.addComponent<guards::EvilGard>();
    }
    guards::EvilGard* guard = nullptr;
};

TEST_F(GuardRequests, ChaseAndNoiseRequestsGoOutOnlyForANewDestinationWithNothingOutstanding) {
    struct Case {
        bool calculating, calculated, changed, queued;
    };
    // Only the first row may send a request. The next three each change one of its flags, showing
    // that each is enough to refuse, and the last has both path flags set.
    const Case cases[] = {
        {false, false, true, true},   {true, false, true, false}, {false, true, true, false},
        {false, false, false, false}, {true, true, true, false},
    };
    for (bool sound : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (sound ? "findSoundPath" : "findPath")
                                            << " calculating " << c.calculating << " calculated "
                                            << c.calculated << " changed " << c.changed);
            // No frames run between the cases, so a request queued by the case before would still
            // be here and spoil the count.
            queue->findPathTasks.clear();
            log.clear();
            guard->pathCalculating = c.calculating;
            guard->pathCalculated = c.calculated;
            guard->lastPlayerPostionChanged = c.changed;
            // Both destinations are set in every case and differ, so a request that read the wrong
            // field shows up in point2: (6, 0, 6) for the chase, (2, 0, 7) for the noise.
            guard->lastPlayerPosition = {6, 0, 6};
            guard->lastTimeHeardPlayerPosition = {2, 0, 7};
            sound ? guard->findSoundPath() : guard->findPath();
            ASSERT_EQ(queue->findPathTasks.size(), c.queued ? 1u : 0u);
            if (!c.queued) {
                // A refused request leaves the flag as it was. In the second row it stays true, so
                // the new destination is still pending once the outstanding request is over.
                EXPECT_EQ(guard->lastPlayerPostionChanged, c.changed);
                continue;
            }
            EXPECT_TRUE(guard->pathCalculating);
            EXPECT_FALSE(guard->pathCalculated);
            EXPECT_FALSE(guard->lastPlayerPostionChanged);
            EXPECT_EQ(queue->findPathTasks[0].point1, Vec3(1, 0, 1));
            EXPECT_EQ(queue->findPathTasks[0].point2, sound ? Vec3(2, 0, 7) : Vec3(6, 0, 6));
            EXPECT_EQ(log.has("find path from (1.00, 0.00, 1.00) to (2.00, 0.00, 7.00)"), sound);
        }
    }
}

TEST_F(GuardRequests, TheWayBackRequestStampsItsTime) {
    // Moves the clock on first, so that a time stamp left at zero would not pass for the current
    // time.
    run(30);
    guard->lastPatrolPosition = {7, 0, 2};
    guard->requestPathToLastPatrolPosition();
    ASSERT_EQ(queue->findPathTasks.size(), 1u);
    EXPECT_EQ(queue->findPathTasks[0].point2, Vec3(7, 0, 2));
    // Checked before any more frames run, because the handler stamps the same field when the
    // result arrives and would hide a missing stamp here.
    EXPECT_FLOAT_EQ(guard->lastTimePathCalculated, static_cast<float>(world.time().fixedTime()));
    EXPECT_TRUE(guard->pathCalculating);
    run(4);
    EXPECT_FALSE(guard->pathCalculating);
    EXPECT_TRUE(guard->pathCalculated);
    ASSERT_FALSE(guard->subPathsToPlayer.empty());
    EXPECT_LT(glm::distance(guard->subPathsToPlayer.back(), Vec3(7, 0, 2)), 0.1f);
}

TEST_F(GuardRequests, TheHandlerLogsEveryBadResultKeepsTheWaypointsAndAlwaysFreesTheQueue) {
    const std::vector<Vec3> before{{5, 0, 5}};
    auto pending = std::make_shared<nav::Path>(Vec3(1, 0, 1), Vec3(2, 0, 2));
    auto failed = std::make_shared<nav::Path>(Vec3(1, 0, 1), Vec3(2, 0, 2));
    failed->fail("no way");
    auto empty = std::make_shared<nav::Path>(Vec3(1, 0, 1), Vec3(2, 0, 2));
    // A success without waypoints: the handler logs no error for it, but must not replace the
    // guard's route with an empty one.
    empty->succeed({});
    auto good = std::make_shared<nav::Path>(Vec3(1, 0, 1), Vec3(2, 0, 2));
    good->succeed({{1, 0, 1}, {1.5f, 0, 1.5f}, {2, 0, 2}});
    struct Case {
        std::shared_ptr<nav::Path> path;
        const char* line;
        std::vector<Vec3> after;
    };
    const Case cases[] = {
        {nullptr, "pathFinder == null", before},  {pending, "pathFinder.IsDone() == false", before},
        {failed, "error found =>no way", before}, {empty, nullptr, before},
        {good, nullptr, good->waypoints()},
    };
    run(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line != nullptr ? c.line : "waypoints");
        log.clear();
        queue->findPathTasks.clear();
        // A placeholder that gives the handler something to remove. Its null callback is not
        // called, as no frame runs before the queue is emptied. The path handed to the handler is
        // not this request's own, and is even null in the first case, yet the request must go.
        queue->GetPath(nullptr, {}, {});
        guard->subPathsToPlayer = before;
        guard->pathCalculating = true;
        guard->pathCalculated = false;
        guard->processPathDone(c.path);
        EXPECT_TRUE(log.has("pathFinder done"));
        if (c.line != nullptr) {
            EXPECT_TRUE(log.has(c.line));
        }
        EXPECT_FALSE(guard->pathCalculating);
        EXPECT_TRUE(guard->pathCalculated);
        EXPECT_FLOAT_EQ(guard->lastTimePathCalculated,
                        static_cast<float>(world.time().fixedTime()));
        // Only the good path replaces the route, with its three waypoints; the other four leave
        // the single point (5, 0, 5) in place.
        EXPECT_EQ(guard->subPathsToPlayer, c.after);
        EXPECT_TRUE(queue->findPathTasks.empty());
    }
}

TEST_F(GuardRequests, OfTwoQueuedRequestsOfOneGuardTheLaterWins) {
    guard->lastPlayerPosition = {7, 0, 7};
    guard->lastPlayerPostionChanged = true;
    guard->findPath();
    // Its flags are reset while the first request still waits.
    guard->pathCalculating = false;
    guard->lastPlayerPosition = {1, 0, 7};
    guard->lastPlayerPostionChanged = true;
    guard->findPath();
    ASSERT_EQ(queue->findPathTasks.size(), 2u);
    run(8);
    // Both results reach the handler in queue order. The first route, to (7, 0, 7), is stored and
    // then overwritten by the second, to (1, 0, 7).
    EXPECT_EQ(log.countContaining("pathFinder done"), 2);
    ASSERT_FALSE(guard->subPathsToPlayer.empty());
    EXPECT_LT(glm::distance(guard->subPathsToPlayer.back(), Vec3(1, 0, 7)), 0.1f);
}

TEST_F(GuardRequests, AGuardGoneBeforeItsResultStillLetsTheQueueMoveOn) {
    guard->lastPlayerPosition = {7, 0, 7};
    guard->lastPlayerPostionChanged = true;
    guard->findPath();
    queue->GetPath(noting("next"), {1, 0, 1}, {3, 0, 3});
    // The guard's request is at the head when its guard is destroyed, so "next" can be answered
    // only if that request still leaves the queue.
    world.destroy(guard->gameObject());
    run(8);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].name, "next");
}

}  // namespace
