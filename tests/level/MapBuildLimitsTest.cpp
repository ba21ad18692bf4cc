// Levels whose world would be too costly to run: two objects of one kind in one cell (the
// physics pairs every two that overlap, so a repeated entry makes frames quadratic) and
// more placed objects of a kind than a level may have. The level checker names the fault,
// and the game logs it and never starts the level.

#include "level/MapBuildLimits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
        {R"({"gunPickups":[[3,1,3,2],[4,1,3,3],[4,1,3,2]]})",
         "gunPickups[2]: cell (4, 1, 3) is taken by gunPickups[1]"},
        // A knife and a rifle in one cell would lie inside each other: the two pickup keys
        // share their cells.
        {R"({"weaponsPickup":[[5,1,3,1]],"gunPickups":[[6,1,3,3],[5,1,3,2]]})",
         "gunPickups[1]: cell (5, 1, 3) is taken by weaponsPickup[0]"},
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

// `count` entries of one key, entry i written by `entry` from a cell of its own: x runs
// along the grid's 500 columns, then z.
std::string entries(std::size_t count, const std::function<std::string(int, int)>& entry) {
    std::string list = "[";
    for (std::size_t i = 0; i < count; ++i) {
        list += (i == 0 ? "" : ",") + entry(static_cast<int>(i % 500), static_cast<int>(i / 500));
    }
    return list + "]";
}

std::string cell(int x, int y, int z) {
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
}

// What the level checker says of a level whose `key` holds `count` entries; "" when it
// accepts it.
std::string checkerVerdict(const std::string& key, const std::string& value) {
    level::MapStruct level;
    std::string error;
    return level::checkLevelText("{\"" + key + "\":" + value + "}", level, error) ? "" : error;
}

// Each limit at its boundary: a level at the limit is accepted, one entry more is refused
// with the key and the limit. The limits are what a level holding all of them at once
// still builds in under two seconds and plays within its frame budget (bench/level-limits).
TEST(MapBuildLimits, EachKindHoldsUpToItsLimitAndOneMoreIsRefused) {
    using Entry = std::function<std::string(int, int)>;
    const auto wrapped = [](const char* before, const char* after) -> Entry {
        return [=](int x, int z) { return before + cell(x, 1, z) + after; };
    };
    struct Kind {
        const char* key;
        std::size_t limit;
        Entry entry;
    };
    const Kind kinds[] = {
        {"staticBLocks", 50000, [](int x, int z) { return "[" + cell(x, 0, z) + "]"; }},
        {"staticRamps", 2000, wrapped("[", ",90]")},
        {"endGoal", 1000, wrapped("[", "]")},
        {"cameras", 100, wrapped("[", ",0]")},
        {"weaponsPickup", 1000, wrapped("[", ",4]")},
        {"gunPickups", 1000, wrapped("[", ",3]")},
        {"platforms", 100, wrapped(R"({"points":[[)", "]]}")},
        {"switches", 1000, wrapped(R"({"position":[)", "]}")},
        {"laserGates", 100, wrapped(R"({"position":[)", "]}")},
        {"laserCameraMarks", 1000, wrapped("[", "]")},
        {"mapGuardPaths", 1000,
         [](int x, int z) {
             return R"({"pathId":"p)" + cell(x, 1, z) + R"(","paths":[{"x":1,"y":1,"z":1}]})";
         }},
        {"objectives", 5, [](int, int) { return std::string(R"({"type":2,"count":0})"); }},
        // The loader builds the first four members and the first hundred guards and passes
        // over the rest; the checker says so.
        {"players", 4, wrapped("[", "]")},
        {"guards", 100, wrapped("[", ",0,5]")},
        {"guardsPathIds", 100, [](int, int) { return std::string(R"("patrol")"); }},
    };
    for (const Kind& k : kinds) {
        EXPECT_EQ(checkerVerdict(k.key, entries(k.limit, k.entry)), "") << k.key;
        EXPECT_EQ(checkerVerdict(k.key, entries(k.limit + 1, k.entry)),
                  std::string(k.key) + ": " + std::to_string(k.limit + 1) +
                      " entries, more than the " + std::to_string(k.limit) + " a level may have");
    }
}

TEST(MapBuildLimits, PathsHoldAHundredPointsAndTipsTwoHundredFiftyCharacters) {
    // Points along a line, from (1, 1, 1) on: as many as the path or platform is given.
    const auto points = [](std::size_t count, bool asRecords) {
        return entries(count, [asRecords](int x, int z) {
            const int along = z * 500 + x + 1;
            return asRecords ? R"({"x":1,"y":1,"z":)" + std::to_string(along) + "}"
                             : "[" + cell(1, 1, along) + "]";
        });
    };
    const auto path = [&](std::size_t count) {
        return R"([{"pathId":"a","paths":[]},{"pathId":"b","paths":)" + points(count, true) + "}]";
    };
    const auto platform = [&](std::size_t count) {
        return R"([{"points":)" + points(count, false) + "}]";
    };
    EXPECT_EQ(checkerVerdict("mapGuardPaths", path(100)), "");
    EXPECT_EQ(checkerVerdict("mapGuardPaths", path(101)),
              "mapGuardPaths[1].paths: 101 points, more than the 100 a path may have");
    EXPECT_EQ(checkerVerdict("platforms", platform(100)), "");
    EXPECT_EQ(checkerVerdict("platforms", platform(101)),
              "platforms[0].points: 101 points, more than the 100 a platform may have");

    // The tip box holds characters, whatever their bytes: 250 two-byte letters fit.
    const auto tip = [](std::size_t count, const std::string& letter) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            text += letter;
        }
        return "\"" + text + "\"";
    };
    EXPECT_EQ(checkerVerdict("tips", tip(250, "\xC3\xA9")), "");
    EXPECT_EQ(checkerVerdict("tips", tip(251, "a")),
              "tips: 251 characters, more than the 250 a level may have");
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
        {"fuzz/too-many-cameras", "cameras: 1001 entries, more than the 100 a level may have"},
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
