// A guard in the level scene gets its chase, noise and way-back routes through the
// level's queue, once the path manager has scanned the built level.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "guards/PathCalculator.h"
#include "nav/PathRequester.h"
#include "templates/GameScenes.h"

namespace {

using engine::Vec3;
using game::InGameManager;
using testing_support::kDt;

// The fixture level: a floor (top y = 0.5) for x 10..20, z 10..16, split at z = 13 by a
// wall with its doorway at x = 18, and a raised corner (top y = 1.5) at x 15..16,
// z 15..16 with a ramp up to it from x = 14. The guard starts at (12, 0.5, 11).
class GuardPaths : public testing::Test {
protected:
    void SetUp() override {
        templates::registerGameScenes(world.scenes());
        world.files().setDataFolder(std::string(LOWLIGHT_TEST_FIXTURES) + "/guard-paths");
        InGameManager::GetInstance(world)->loadTrainingLevel(0);
        for (int i = 0; i < 60 && !log.has("map load and scaned"); ++i) {
            testing_support::closeTutorialPage(world);
            world.runFrame(kDt);
        }
        ASSERT_TRUE(log.has("map load and scaned"));
        ASSERT_EQ(InGameManager::GetInstance(world)->allEvilGard().size(), 1u);
        guard = InGameManager::GetInstance(world)->allEvilGard()[0].get();
        ASSERT_NE(guard, nullptr);
        // The guard stays where it is, so its routes are what the queue delivered.
        guard->canChasse = false;
        // Let the guard settle on the floor.
        run(30);
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.runFrame(kDt);
        }
    }

    // Runs until the guard's result has arrived; the waypoints it got, checked against
    // what the service answered.
    const std::vector<Vec3>& awaitResult() {
        for (int i = 0; i < 10 && !guard->pathCalculated; ++i) {
            world.runFrame(kDt);
        }
        EXPECT_TRUE(guard->pathCalculated);
        EXPECT_FALSE(guard->pathCalculating);
        auto* requester = PathCalculator()->getComponent<nav::PathRequester>();
        EXPECT_FALSE(requester->recentPaths().empty());
        if (!requester->recentPaths().empty()) {
            EXPECT_EQ(guard->subPathsToPlayer, requester->recentPaths().back()->waypoints());
        }
        EXPECT_TRUE(PathCalculator()->findPathTasks.empty());
        return guard->subPathsToPlayer;
    }

    guards::PathCalculator* PathCalculator() { return guards::PathCalculator::GetInstance(world); }

    engine::LogCapture log;
    engine::World world;
    guards::EvilGard* guard = nullptr;
};

TEST_F(GuardPaths, ChaseNoiseAndWayBackRoutesArriveInOrder) {
    const Vec3 start = guard->transform().position();
    EXPECT_NEAR(start.y, 0.5f, 0.05f);

    // Chase: to a squad member (mid-body origin) behind the wall.
    guard->lastPlayerPosition = {12.0f, 1.4f, 15.0f};
    guard->lastPlayerPostionChanged = true;
    guard->findPath();
    std::vector<Vec3> chase = awaitResult();
    ASSERT_GE(chase.size(), 3u);
    EXPECT_LT(glm::distance(chase.front(), start), 0.2f);
    EXPECT_LT(glm::distance(chase.back(), Vec3(12.0f, 0.5f, 15.0f)), 0.2f);
    for (size_t i = 0; i + 1 < chase.size(); ++i) {
        const Vec3 a = chase[i];
        const Vec3 b = chase[i + 1];
        if ((a.z - 13.0f) * (b.z - 13.0f) < 0.0f) {
            const float x = a.x + (b.x - a.x) * (13.0f - a.z) / (b.z - a.z);
            EXPECT_NEAR(x, 18.0f, 0.2f) << "the only way through the wall is its doorway";
        }
    }

    // Noise: on the raised corner, reached by its ramp.
    guard->pathCalculated = false;
    guard->lastTimeHeardPlayerPosition = {15.5f, 1.5f, 15.5f};
    guard->lastPlayerPostionChanged = true;
    guard->findSoundPath();
    EXPECT_EQ(log.countContaining("find path from "), 1);
    const std::vector<Vec3>& noise = awaitResult();
    ASSERT_FALSE(noise.empty());
    EXPECT_NEAR(noise.back().y, 1.5f, 0.1f);

    // The way back to where it patrolled.
    guard->pathCalculated = false;
    guard->lastPatrolPosition = {19.0f, 0.5f, 11.0f};
    guard->requestPathToLastPatrolPosition();
    const std::vector<Vec3>& back = awaitResult();
    ASSERT_FALSE(back.empty());
    EXPECT_LT(glm::distance(back.back(), Vec3(19.0f, 0.5f, 11.0f)), 0.2f);

    EXPECT_EQ(log.countContaining("pathFinder done"), 3);
    EXPECT_EQ(log.countContaining("error found"), 0);
    run(30);
    EXPECT_EQ(log.countContaining("map load and scaned"), 1) << "the level is scanned once";
}

// A level with nothing to walk on: the one scan fails, and a guard's chase fails with the
// scan's reason instead of leaving the guard waiting with pathCalculating set.
TEST(GuardPathsWithoutGround, TheGuardsRouteFailsWithTheScansReason) {
    engine::LogCapture log;
    testing_support::TempDir data("no-ground");
    {
        std::ofstream level(data.path() / "training0.txt");
        level << R"({"staticBLocks":[],"staticRamps":[],"players":[[11,1,11]],"endGoal":[],)"
              << R"("guards":[[12,1,11,0,0]],"cameras":[],"weaponsPickup":[],"objectives":[],)"
              << R"("mapGuardPaths":[],"guardsPathIds":[],"tips":""})";
    }
    engine::World world;
    templates::registerGameScenes(world.scenes());
    world.files().setDataFolder(data.path().string());
    InGameManager::GetInstance(world)->loadTrainingLevel(0);
    for (int i = 0; i < 60 && log.countContaining("navigation mesh not built") == 0; ++i) {
        testing_support::closeTutorialPage(world);
        world.runFrame(kDt);
    }
    ASSERT_EQ(log.countContaining("navigation mesh not built"), 1);
    EXPECT_FALSE(log.has("map load and scaned"));
    ASSERT_EQ(InGameManager::GetInstance(world)->allEvilGard().size(), 1u);
    guards::EvilGard& guard = *InGameManager::GetInstance(world)->allEvilGard()[0];

    guard.lastPlayerPosition = {11.0f, 1.0f, 11.0f};
    guard.lastPlayerPostionChanged = true;
    guard.findPath();
    ASSERT_TRUE(guard.pathCalculating);
    for (int i = 0; i < 10 && guard.pathCalculating; ++i) {
        world.runFrame(kDt);
    }
    EXPECT_FALSE(guard.pathCalculating);
    EXPECT_TRUE(guard.pathCalculated);
    EXPECT_TRUE(log.has("error found =>no geometry to build a navigation mesh from"));
    EXPECT_TRUE(guards::PathCalculator::GetInstance(world)->findPathTasks.empty());
}

}  // namespace
