// Levels whose world would be too costly to run: two objects of one kind in one cell (the
// physics pairs every two that overlap, so a repeated entry makes frames quadratic) and
// more placed objects of a kind than a level may have. The level checker names the fault,
// and the game logs it and never starts the level.

#include "level/MapBuildLimits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/LevelFileCheck.h"
#include "level/MapStruct.h"

namespace {

using testing_support::kDt;

level::MapStruct read(const std::string& text) {
    level::MapStruct level;
    std::string error;
    EXPECT_TRUE(level::parseMapStruct(text, level, error)) << error;
    return level;
}

std::string buildLimitError(const std::string& text) {
    std::string error;
    EXPECT_FALSE(level::checkBuildLimits(read(text), error)) << text;
    return error;
}

TEST(MapBuildLimits, TwoEntriesOfOneKindInOneCellAreRefusedNamingBoth) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"staticBLocks":[[1,0,1],[2,0,1],[1,0,1]]})",
         "staticBLocks[2]: cell (1, 0, 1) is taken by staticBLocks[0]"},
        {R"({"staticRamps":[[1,1,1,0],[1,1,1,90]]})",
         "staticRamps[1]: cell (1, 1, 1) is taken by staticRamps[0]"},
        // Goal areas and pickups stand anywhere near the grid, its outer margin included.
        {R"({"endGoal":[[-1,1,500],[-1,1,500]]})",
         "endGoal[1]: cell (-1, 1, 500) is taken by endGoal[0]"},
        {R"({"weaponsPickup":[[3,1,3,1],[3,1,3,4]]})",
         "weaponsPickup[1]: cell (3, 1, 3) is taken by weaponsPickup[0]"},
        {R"({"platforms":[{"points":[[4,1,4],[4,1,9]]},{"points":[[4,1,4]]}]})",
         "platforms[1].points[0]: cell (4, 1, 4) is taken by platforms[0].points[0]"},
        {R"({"switches":[{"position":[5,1,5]},{"code":2,"position":[5,1,5]}]})",
         "switches[1].position: cell (5, 1, 5) is taken by switches[0].position"},
        {R"({"laserGates":[{"position":[6,1,6]},{"position":[6,1,6],"yaw":90}]})",
         "laserGates[1].position: cell (6, 1, 6) is taken by laserGates[0].position"},
        {R"({"laserGates":[{"position":[6,1,6],"panel":[7,1,7]},)"
         R"({"position":[6,1,8],"panel":[7,1,7]}]})",
         "laserGates[1].panel: cell (7, 1, 7) is taken by laserGates[0].panel"},
        {R"({"laserCameraMarks":[[8,1,8],[8,1,9],[8,1,8]]})",
         "laserCameraMarks[2]: cell (8, 1, 8) is taken by laserCameraMarks[0]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buildLimitError(c.text), c.expected);
    }
    // Different kinds may share a cell, as may the points a platform travels through, and
    // a gate's panel may stand where another gate's post is.
    std::string error;
    EXPECT_TRUE(level::checkBuildLimits(
        read(R"({"endGoal":[[1,1,1]],"weaponsPickup":[[1,1,1,1]],"laserCameraMarks":[[1,1,1]],)"
             R"("platforms":[{"points":[[2,1,2],[2,1,3],[2,1,2]]}],)"
             R"("laserGates":[{"position":[3,1,3],"panel":[4,1,4]},{"position":[4,1,4]}]})"),
        error))
        << error;
}

TEST(MapBuildLimits, EachKindOfPlacedObjectHoldsUpToTheLimit) {
    // `count` entries in as many cells, each cell written between `before` and `after`.
    const auto entries = [](std::size_t count, const char* before, const char* after) {
        std::string list;
        for (std::size_t i = 0; i < count; ++i) {
            list += std::string(i == 0 ? "" : ",") + before + std::to_string(i % 400) + ",1," +
                    std::to_string(i / 400) + after;
        }
        return "[" + list + "]";
    };
    const std::size_t limit = level::maxLevelObjects;
    struct Kind {
        const char* key;
        std::string atLimit;
        std::string pastLimit;
    };
    const Kind kinds[] = {
        {"endGoal", entries(limit, "[", "]"), entries(limit + 1, "[", "]")},
        {"cameras", entries(limit, "[", ",0]"), entries(limit + 1, "[", ",0]")},
        {"weaponsPickup", entries(limit, "[", ",1]"), entries(limit + 1, "[", ",1]")},
        {"laserCameraMarks", entries(limit, "[", "]"), entries(limit + 1, "[", "]")},
        {"platforms", entries(limit, R"({"points":[[)", "]]}"),
         entries(limit + 1, R"({"points":[[)", "]]}")},
        {"switches", entries(limit, R"({"position":[)", "]}"),
         entries(limit + 1, R"({"position":[)", "]}")},
        {"laserGates", entries(limit, R"({"position":[)", "]}"),
         entries(limit + 1, R"({"position":[)", "]}")},
    };
    for (const Kind& k : kinds) {
        std::string error;
        EXPECT_TRUE(level::checkBuildLimits(
            read("{\"" + std::string(k.key) + "\":" + k.atLimit + "}"), error))
            << k.key << ": " << error;
        EXPECT_EQ(buildLimitError("{\"" + std::string(k.key) + "\":" + k.pastLimit + "}"),
                  std::string(k.key) + ": 1001 entries, more than the 1000 a level may have");
    }
}

// Levels the level target of the fuzzer would build into a world that hangs or grows
// without end, kept as fixtures: the checker refuses each one, and the game logs the same
// reason and never starts it.
TEST(MapBuildLimits, FuzzFixturesAreRefusedByTheCheckerAndNeverStart) {
    struct Case {
        const char* fixture;
        const char* expected;
    };
    const Case cases[] = {
        {"fuzz/repeated-block", "staticBLocks[13]: cell (11, 0, 11) is taken by staticBLocks[12]"},
        {"fuzz/repeated-goal", "endGoal[1]: cell (15, 1, 11) is taken by endGoal[0]"},
        {"fuzz/repeated-switch",
         "switches[1].position: cell (13, 1, 12) is taken by switches[0].position"},
        {"fuzz/too-many-cameras", "cameras: 1001 entries, more than the 1000 a level may have"},
    };
    for (const Case& c : cases) {
        const auto text = engine::Files::readText(std::filesystem::path(LOWLIGHT_TEST_FIXTURES) /
                                                  c.fixture / "training0.txt");
        ASSERT_TRUE(text) << c.fixture;
        level::MapStruct level;
        std::string error;
        EXPECT_FALSE(level::checkLevelText(*text, level, error)) << c.fixture;
        EXPECT_EQ(error, c.expected);

        engine::LogCapture log;
        engine::World world;
        const testing_support::TempDir data("fuzz-fixture");
        EXPECT_FALSE(testing_support::startFixtureLevel(world, data, c.fixture)) << c.fixture;
        EXPECT_TRUE(log.has(std::string("the level cannot be built: ") + c.expected)) << c.fixture;
    }
}

}  // namespace
