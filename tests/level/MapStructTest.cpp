// Level records: reading level text (defaults, nulls, lenient content, strict shapes,
// hostile input), the entry-length and grid checks the loader runs, writing, and the path
// conversions.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/GridBounds.h"
#include "level/MapPath.h"
#include "level/MapStruct.h"

namespace {

using level::MapStruct;

// [SECTION] Reading -------------------------------------------------------------------------

TEST(MapStructRead, EmptyObjectGivesAnEmptyLevelWithTheDefaultTip) {
    // The second text puts whitespace before, inside and after the braces, which JSON allows, so
    // both texts must give the same level. SCOPED_TRACE adds the text to any failure, since the
    // loop shares its assertions.
    for (const char* text : {"{}", " \n{ }\t"}) {
        SCOPED_TRACE(text);
        MapStruct level;
        level.staticBLocks = {{1, 2, 3}};  // must be replaced, not merged into
        std::string error;
        // A failed ASSERT leaves the whole test, not just this pass of the loop, because the
        // comparisons below mean nothing for a record that was not read.
        ASSERT_TRUE(level::parseMapStruct(text, level, error)) << error;
        // The whole-record comparison is what catches a leftover of the block seeded above. The
        // three checks after it pin down what the default record itself holds, which a comparison
        // with MapStruct{} cannot show.
        EXPECT_EQ(level, MapStruct{});
        EXPECT_EQ(level.tips, "Good Luck ...");
        EXPECT_TRUE(level.guards.empty());
        EXPECT_TRUE(level.mapGuardPaths.empty());
    }
}

// Null is accepted in two roles here: as the value of a key or member, where the default stays,
// and as an entry of a list of number lists, where it becomes an empty entry. Null is still
// refused as a number inside a guard and as a waypoint, which the malformed cases cover.
TEST(MapStructRead, NullKeysKeepDefaultsAndNullEntriesAreEmpty) {
    // The adjacent raw literals join into one object holding the eleven keys that are written even
    // for an empty level. A null gunPickups or mechanism key is not part of this text.
    const char* allNull =
        R"({"staticBLocks":null,"staticRamps":null,"players":null,"endGoal":null,)"
        R"("guards":null,"cameras":null,"weaponsPickup":null,"objectives":null,)"
        R"("mapGuardPaths":null,"guardsPathIds":null,"tips":null})";
    MapStruct level;
    std::string error;
    ASSERT_TRUE(level::parseMapStruct(allNull, level, error)) << error;
    EXPECT_EQ(level, MapStruct{});

    // Nulls at three depths: a whole block entry, the list inside a path object, and one number of
    // an objective.
    const char* nullInside = R"({"staticBLocks":[null,[1,2,3]],)"
                             R"("mapGuardPaths":[{"pathId":"p","paths":null}],)"
                             R"("objectives":[{"type":2,"count":null}]})";
    // Reads into the record the first half already filled, which works because a successful read
    // replaces what was there.
    ASSERT_TRUE(level::parseMapStruct(nullInside, level, error)) << error;
    // The null entry keeps its place as an empty list, so [1,2,3] stays at index 1. Dropping it
    // would shift the indexes that later error messages give.
    EXPECT_EQ(level.staticBLocks, (std::vector<std::vector<std::int32_t>>{{}, {1, 2, 3}}));
    ASSERT_EQ(level.mapGuardPaths.size(), 1u);
    EXPECT_EQ(level.mapGuardPaths[0].pathId, "p");
    EXPECT_TRUE(level.mapGuardPaths[0].paths.empty());
    ASSERT_EQ(level.objectives.size(), 1u);
    EXPECT_EQ(level.objectives[0], (level::Objective{2, 0}));
    // A null entry reads, but the loader's length check refuses it.
    EXPECT_FALSE(level::checkEntryLengths(level, error));
    // Asserting the exact message shows that the empty entry is counted as 0 numbers at index 0,
    // and that the block after it is not blamed.
    EXPECT_EQ(error, "staticBLocks[0] has 0 numbers, needs 3");
}

// The reader keeps more than the game can use: unknown keys are skipped, while surplus players,
// surplus numbers and unknown objective types stay in the record. Narrowing any of this in the
// reader would break the assertions below, even for levels that still load.
TEST(MapStructRead, KeepsContentAsTheFileHasIt) {
    const char* text = R"({
        "version": 7, "editor": {"grid": [[1, 2], {"a": null}]},
        "staticBLocks": [[2.9, 0.5, 7, -2.9, 12], [0, 0, 0]],
        "staticRamps": [[3, 0, 7, 269.5]],
        "players": [[1, 1, 1], [2, 1, 1], [3, 1, 1], [4, 1, 1], [5, 1, 1]],
        "endGoal": [[9, 1, 9]],
        "guards": [[1.5, 0, -1.25, 90, 2.9, 42]],
        "cameras": [[4, 2, 4, 180.5]],
        "weaponsPickup": [[2, 1, 3, 4], [2, 1, 4, 7]],
        "objectives": [{"type": 3, "count": 2}, {"type": 9}, {"count": 1, "note": "x"}],
        "mapGuardPaths": [{"pathId": "loop", "paths": [{"x": 1, "y": 0, "z": 2.5}, {"z": -1}]},
                          {"paths": []}],
        "guardsPathIds": ["loop", ""],
        "tips": "Stay in the shadows \u2014 \"quietly\"\n"
    })";
    MapStruct level;
    std::string error;
    ASSERT_TRUE(level::parseMapStruct(text, level, error)) << error;

    // Fractions in integer lists are cut toward zero; extra numbers stay in the entry.
    EXPECT_EQ(level.staticBLocks,
              (std::vector<std::vector<std::int32_t>>{{2, 0, 7, -2, 12}, {0, 0, 0}}));
    // 269.5 becomes 269: a ramp's yaw sits in a list of integers, so it loses its fraction, while
    // the camera's 180.5 below survives in a list of floats.
    EXPECT_EQ(level.staticRamps, (std::vector<std::vector<std::int32_t>>{{3, 0, 7, 269}}));
    EXPECT_EQ(level.players.size(), 5u);  // which ones are used is the loader's business
    EXPECT_EQ(level.weaponsPickup[1], (std::vector<std::int32_t>{2, 1, 4, 7}));

    // Float lists keep the number; the colour code is read by truncation.
    ASSERT_EQ(level.guards.size(), 1u);
    // The fifth number stays 2.9 and the sixth, 42, is an extra one. Converting the colour on
    // reading would make the stored value 2.0 and fail here.
    EXPECT_EQ(level.guards[0], (std::vector<float>{1.5f, 0.0f, -1.25f, 90.0f, 2.9f, 42.0f}));
    EXPECT_EQ(static_cast<std::int32_t>(level.guards[0][4]), 2);
    EXPECT_EQ(level.cameras[0], (std::vector<float>{4.0f, 2.0f, 4.0f, 180.5f}));

    // Unknown objective types are kept; missing members keep their defaults.
    EXPECT_EQ(level.objectives, (std::vector<level::Objective>{{3, 2}, {9, 0}, {0, 1}}));
    ASSERT_EQ(level.mapGuardPaths.size(), 2u);
    EXPECT_EQ(level.mapGuardPaths[0].pathId, "loop");
    // The second waypoint gives z alone, so its x and y come out as 0 rather than being copied
    // from the waypoint before it.
    EXPECT_EQ(level.mapGuardPaths[0].paths,
              (std::vector<level::Vector3Map>{{1.0f, 0.0f, 2.5f}, {0.0f, 0.0f, -1.0f}}));
    // An object with an empty list and no pathId equals a default path, so the missing id reads as
    // the default one and is not an error.
    EXPECT_EQ(level.mapGuardPaths[1], level::MapPath{});
    EXPECT_EQ(level.guardsPathIds, (std::vector<std::string>{"loop", ""}));
    // \xE2\x80\x94 is the UTF-8 form of the escaped U+2014, so escapes come out as UTF-8 bytes in
    // the stored string.
    EXPECT_EQ(level.tips, "Stay in the shadows \xE2\x80\x94 \"quietly\"\n");
}

// Builds balanced brackets, so depth 2 gives "[[]]". The result is valid JSON, which means a
// refusal can only be about depth and not about syntax. The depth must not be negative, as the
// cast would turn it into an enormous count.
std::string nestedArrays(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// The name is what gets traced on failure, because the text can run to megabytes. The text is a
// std::string since some cases are built at run time, and the fragment may appear anywhere in the
// error.
struct MalformedCase {
    const char* name;
    std::string text;
    const char* errorFragment;
};

// Three things are required of each case: the read fails, the error contains the fragment, and the
// record passed in keeps its old tips. The last one matters for texts that go wrong late, such as
// the bad second guard after a good first one.
TEST(MapStructRead, MalformedTextIsAnErrorNamingThePlace) {
    // Padding "{}" with spaces keeps it valid JSON that would otherwise read as an empty level. At
    // one byte over the limit, nothing but the size check can refuse it.
    std::string oversized = "{}";
    oversized.resize(level::maxLevelTextBytes + 1, ' ');
    // Some cases sit exactly on a border. 1e400 is beyond the largest double, about 1.8e308, so it
    // fails as JSON before any range check. The ignored editor key holds 16 arrays, which with the
    // root object makes 17 levels, one too many, so depth counts even in content that is thrown
    // away. The 100000 nested arrays must be refused by depth, since a reader recursing without a
    // limit could run out of stack.
    const std::vector<MalformedCase> cases = {
        {"empty", "", "level text is empty"},
        {"blank", " \n ", "not valid JSON"},
        {"unclosed", "[", "not valid JSON"},
        {"trailing text", "{} x", "not valid JSON"},
        {"cut short", R"({"staticBLocks":[[1,2,3],)", "not valid JSON"},
        {"bad UTF-8", "{\"tips\":\"\xff\"}", "not valid JSON"},
        {"number beyond a double", R"({"guards":[[1e400,0,0,0,0]]})", "not valid JSON"},
        {"null root", "null", "must be a JSON object, got null"},
        {"array root", "[]", "must be a JSON object, got array"},
        {"string root", "\"level\"", "must be a JSON object, got string"},
        {"string for a list", R"({"staticBLocks":"abc"})",
         "staticBLocks: expected an array, got string"},
        {"flat list", R"({"players":[1,2,3]})", "players[0]: expected an array, got number"},
        {"string in a block", R"({"staticBLocks":[[1,"2",3]]})",
         "staticBLocks[0][1]: expected a number, got string"},
        {"boolean in a ramp", R"({"staticRamps":[[1,2,3,true]]})",
         "staticRamps[0][3]: expected a number, got boolean"},
        {"string in a guard", R"({"guards":[[0,0,0,0,2],[1,2,3,4,"x"]]})",
         "guards[1][4]: expected a number, got string"},
        {"null in a guard", R"({"guards":[[0,0,0,0,null]]})",
         "guards[0][4]: expected a number, got null"},
        {"number for tips", R"({"tips":5})", "tips: expected a string, got number"},
        {"number for an objective", R"({"objectives":[3]})",
         "objectives[0]: expected an objective object, got number"},
        {"named objective type", R"({"objectives":[{"type":"KillAtLeast"}]})",
         "objectives[0].type: expected a number, got string"},
        {"string coordinate", R"({"mapGuardPaths":[{"paths":[{"x":1},{"x":1,"y":"0"}]}]})",
         "mapGuardPaths[0].paths[1].y: expected a number, got string"},
        {"null waypoint", R"({"mapGuardPaths":[{"paths":[null]}]})",
         "mapGuardPaths[0].paths[0]: expected an {x, y, z} object, got null"},
        {"number path id", R"({"mapGuardPaths":[{"pathId":7}]})",
         "mapGuardPaths[0].pathId: expected a string, got number"},
        {"number in path ids", R"({"guardsPathIds":["a",1]})",
         "guardsPathIds[1]: expected a string, got number"},
        {"deep nesting", nestedArrays(100000), "nested deeper than 16 levels"},
        {"deep ignored key", R"({"editor":)" + nestedArrays(16) + "}",
         "nested deeper than 16 levels"},
        {"oversized", oversized, "more than the 16777216 a level may have"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        MapStruct level;
        // A value that differs from the default tip, so both a partial write and a reset to
        // defaults would show up.
        level.tips = "untouched";
        std::string error;
        // EXPECT rather than ASSERT here, so one failing case does not hide the ones after it.
        EXPECT_FALSE(level::parseMapStruct(c.text, level, error));
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
        EXPECT_EQ(level.tips, "untouched");
    }
}

// The accepting side of the depth limit: 15 arrays plus the root make 16 levels and pass, while
// the malformed case with one more array is refused. Together they fix the limit from both sides.
TEST(MapStructRead, NestingUpToTheLimitIsAccepted) {
    // The root object plus fifteen arrays in a key that is ignored.
    MapStruct level;
    std::string error;
    EXPECT_TRUE(level::parseMapStruct(R"({"editor":)" + nestedArrays(15) + "}", level, error))
        << error;
    // The deepest place the format itself uses.
    EXPECT_TRUE(level::parseMapStruct(R"({"mapGuardPaths":[{"paths":[{"x":1}]}]})", level, error))
        << error;
    // The read above is checked with EXPECT and may have failed by now. at() then throws, which
    // the test framework reports as a failure, where operator[] on an empty vector would be
    // undefined behaviour.
    EXPECT_EQ(level.mapGuardPaths.at(0).paths.at(0).x, 1.0f);
}

// [SECTION] Number ranges -------------------------------------------------------------------

TEST(MapStructRead, NumbersOutsideWhatTheyStandForAreRefusedNamingThePlace) {
    // The error is the expected start of the message, so a case may leave out a tail that another
    // case already spells out.
    struct Case {
        const char* text;
        const char* error;
    };
    // The refused values show which rule applies. 3.4e38 still fits a float, whose largest value
    // is about 3.4028235e38, so the grid check has to catch it, while -3.4028236e38 as an extra
    // guard number fails on the type alone. A fourth block number of 3000000000 is no coordinate
    // and is held to 32 bits only. In a float list 500.6 fails against 500.5. The messages quote
    // the number as JSON has it, so -1e10 appears as -10000000000.0.
    const Case cases[] = {
        // Blocks and ramps fill cells of the grid; fractions are cut before the check.
        {R"({"staticBLocks":[[500,0,0]]})",
         "staticBLocks[0][0]: x 500 is outside the grid's cells (0 to 499)"},
        {R"({"staticBLocks":[[0,-1,0]]})",
         "staticBLocks[0][1]: y -1 is outside the grid's cells (0 to 29)"},
        {R"({"staticBLocks":[[0,0,-1.0]]})",
         "staticBLocks[0][2]: z -1.0 is outside the grid's cells (0 to 499)"},
        {R"({"staticBLocks":[[2147483648,0,0]]})",
         "staticBLocks[0][0]: x 2147483648 is outside the grid's cells"},
        {R"({"staticRamps":[[0,30,0,90]]})", "staticRamps[0][1]: y 30 is outside the grid's cells"},
        {R"({"staticRamps":[[0,0,0,361]]})",
         "staticRamps[0][3]: yaw 361 is outside a turn either way (-360 to 360)"},
        {R"({"staticRamps":[[0,0,0,-1e10]]})", "staticRamps[0][3]: yaw -10000000000.0 is outside"},
        // Everything else stands in the grid or within a unit of its outer faces.
        {R"({"players":[[2147483647,1,1]]})",
         "players[0][0]: x 2147483647 is outside the grid (-1.5 to 500.5)"},
        {R"({"players":[[1,31,1]]})", "players[0][1]: y 31 is outside the grid (-1.5 to 30.5)"},
        {R"({"endGoal":[[1,1,-2]]})", "endGoal[0][2]: z -2 is outside the grid (-1.5 to 500.5)"},
        {R"({"weaponsPickup":[[501,1,1,1]]})", "weaponsPickup[0][0]: x 501 is outside the grid"},
        {R"({"guards":[[1,3.4e38,1,0,0]]})", "guards[0][1]: y 3.4e+38 is outside the grid"},
        {R"({"guards":[[1,-3.4e38,1,0,0]]})", "guards[0][1]: y -3.4e+38 is outside the grid"},
        {R"({"guards":[[-1e10,1,1,0,0]]})", "guards[0][0]: x -10000000000.0 is outside the grid"},
        {R"({"guards":[[1,1,500.6,0,0]]})", "guards[0][2]: z 500.6 is outside the grid"},
        {R"({"guards":[[1,1,1,1e10,0]]})",
         "guards[0][3]: yaw 10000000000.0 is outside a turn either way"},
        {R"({"cameras":[[1,1,-1.6,0]]})", "cameras[0][2]: z -1.6 is outside the grid"},
        {R"({"cameras":[[1,1,1,-360.5]]})", "cameras[0][3]: yaw -360.5 is outside"},
        {R"({"mapGuardPaths":[{"paths":[{"x":1,"y":1,"z":1},{"x":3.4e38}]}]})",
         "mapGuardPaths[0].paths[1].x: x 3.4e+38 is outside the grid"},
        {R"({"mapGuardPaths":[{"paths":[{"y":-1e10}]}]})",
         "mapGuardPaths[0].paths[0].y: y -10000000000.0 is outside the grid"},
        // A colour code, truncated, is one of the six guard colours.
        {R"({"guards":[[1,1,1,0,1e10]]})",
         "guards[0][4]: colour 10000000000.0 is outside the guard colours (0 to 5)"},
        {R"({"guards":[[1,1,1,0,6]]})", "guards[0][4]: colour 6 is outside the guard colours"},
        {R"({"guards":[[1,1,1,0,-1]]})", "guards[0][4]: colour -1 is outside the guard colours"},
        // Numbers that stand for no place or turn need only fit their list's type.
        {R"({"weaponsPickup":[[1,1,1,2147483648]]})",
         "weaponsPickup[0][3]: 2147483648 does not fit a 32-bit integer"},
        {R"({"weaponsPickup":[[1,1,1,-1e10]]})",
         "weaponsPickup[0][3]: -10000000000.0 does not fit a 32-bit integer"},
        {R"({"objectives":[{"type":3,"count":2147483648}]})",
         "objectives[0].count: 2147483648 does not fit a 32-bit integer"},
        {R"({"objectives":[{"type":-2147483649.5}]})",
         "objectives[0].type: -2147483649.5 does not fit a 32-bit integer"},
        {R"({"staticBLocks":[[0,0,0,3000000000]]})",
         "staticBLocks[0][3]: 3000000000 does not fit a 32-bit integer"},
        {R"({"cameras":[[0,0,0,0,1e39]]})", "cameras[0][4]: 1e+39 does not fit a float"},
        {R"({"guards":[[0,0,0,0,0,-3.4028236e38]]})",
         "guards[0][5]: -3.4028236e+38 does not fit a float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MapStruct level;
        std::string error;
        EXPECT_FALSE(level::parseMapStruct(c.text, level, error));
        // rfind with position 0 can match at index 0 or not at all, so this tests that the message
        // begins with the expected text. That is stricter than a plain find: the key and index
        // must come first.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// The counterpart of the refusals above: values on the border, or brought inside it by truncation,
// must be accepted. If a range is changed, both tests need to move together.
TEST(MapStructRead, NumbersAtTheEdgesOfTheirRangesAreKept) {
    // In integer lists the fraction goes first and the range is checked after: 499.99 becomes 499,
    // -0.99 becomes 0, a yaw of 360.9 becomes 360, and a player at 500.9 becomes 500, inside
    // 500.5. Float lists are checked as they stand, so the guard sits exactly on -1.5, 30.5 and
    // 500.5, which shows that the limits are inclusive. The colour is the exception, judged by its
    // truncated value, so 5.99 and -0.99 pass as 5 and 0.
    const char* text = R"({
        "staticBLocks": [[0, 0, 0], [499, 29, 499], [-0.99, 29.99, 499.99]],
        "staticRamps": [[0, 0, 0, -360], [1, 0, 0, 360.9], [2, 0, 0, 269.5]],
        "players": [[-1, -1.9, 500.9]],
        "guards": [[-1.5, 30.5, 500.5, -360, 5.99], [1, 1, 1, 360, -0.99]],
        "cameras": [[500.5, -1.5, 0, 0, 1e38]],
        "weaponsPickup": [[1, 1, 1, -7], [1, 1, 1, 2147483647]],
        "objectives": [{"type": -2147483648, "count": 2147483647}],
        "mapGuardPaths": [{"paths": [{"x": -1.5, "y": 30.5, "z": 500.5}]}]
    })";
    MapStruct level;
    std::string error;
    ASSERT_TRUE(level::parseMapStruct(text, level, error)) << error;
    EXPECT_EQ(level.staticBLocks,
              (std::vector<std::vector<std::int32_t>>{{0, 0, 0}, {499, 29, 499}, {0, 29, 499}}));
    EXPECT_EQ(level.staticRamps, (std::vector<std::vector<std::int32_t>>{
                                     {0, 0, 0, -360}, {1, 0, 0, 360}, {2, 0, 0, 269}}));
    EXPECT_EQ(level.players, (std::vector<std::vector<std::int32_t>>{{-1, -1, 500}}));
    // The stored number is still the fractional one. The cast repeats the truncation by which the
    // range was judged.
    EXPECT_EQ(static_cast<std::int32_t>(level.guards[0][4]), 5);
    EXPECT_EQ(static_cast<std::int32_t>(level.guards[1][4]), 0);
    EXPECT_EQ(level.cameras[0][4], 1e38f);     // an extra number, kept whole
    EXPECT_EQ(level.weaponsPickup[0][3], -7);  // the loader skips it, the reader keeps it
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so the
    // literal -2147483648 would have a wider type.
    EXPECT_EQ(level.objectives[0], (level::Objective{-2147483647 - 1, 2147483647}));
    EXPECT_EQ(level.mapGuardPaths.at(0).paths.at(0), (level::Vector3Map{-1.5f, 30.5f, 500.5f}));
}

// [SECTION] Checks --------------------------------------------------------------------------

// One entry per key, each as short as its key allows, plus extra numbers on some.
MapStruct shortestValidLevel() {
    // gunPickups stays empty here, which is why its short entry in the test below is reported at
    // index 0 while those of the other keys are at index 1.
    MapStruct level;
    // Three numbers are enough for a block, so the 99 is an extra one. The length check sets a
    // minimum, not an exact count.
    level.staticBLocks = {{0, 0, 0, 99}};
    level.staticRamps = {{1, 0, 0, 90}};
    level.players = {{5, 1, 0}};
    level.endGoal = {{3, 1, 3}};
    level.guards = {{1.0f, 1.0f, 1.0f, 0.0f, 2.0f, 7.0f}};
    level.cameras = {{2.0f, 3.0f, 2.0f, 45.0f}};
    level.weaponsPickup = {{4, 1, 4, 1}};
    return level;
}

// The function adds one entry that is too short to a copy of the valid level, and the error is the
// whole expected message, not a fragment.
struct ShortEntryCase {
    std::function<void(MapStruct&)> addShortEntry;
    const char* error;
};

// The unchanged level must pass first. Otherwise a failure in the loop could come from the base
// level rather than from the entry a case adds.
TEST(MapStructChecks, ShortEntriesAreReportedWithKeyAndIndex) {
    std::string error;
    ASSERT_TRUE(level::checkEntryLengths(shortestValidLevel(), error)) << error;

    // The minimums are three numbers for blocks, players and end goals, four for ramps, cameras
    // and both kinds of pickup, and five for guards. The cases with one and zero numbers also fix
    // the wording, "1 number" against "0 numbers".
    const std::vector<ShortEntryCase> cases = {
        {[](MapStruct& m) {
             m.staticBLocks.push_back({1, 2});
         },
         "staticBLocks[1] has 2 numbers, needs 3"},
        {[](MapStruct& m) {
             m.staticRamps.push_back({1, 2, 3});
         },
         "staticRamps[1] has 3 numbers, needs 4"},
        {[](MapStruct& m) { m.players.push_back({1}); }, "players[1] has 1 number, needs 3"},
        {[](MapStruct& m) { m.endGoal.push_back({}); }, "endGoal[1] has 0 numbers, needs 3"},
        {[](MapStruct& m) {
             m.guards.push_back({1, 2, 3, 4});
         },
         "guards[1] has 4 numbers, needs 5"},
        {[](MapStruct& m) {
             m.cameras.push_back({1, 2, 3});
         },
         "cameras[1] has 3 numbers, needs 4"},
        {[](MapStruct& m) {
             m.weaponsPickup.push_back({1, 2, 3});
         },
         "weaponsPickup[1] has 3 numbers, needs 4"},
        {[](MapStruct& m) {
             m.gunPickups.push_back({1, 2, 3});
         },
         "gunPickups[0] has 3 numbers, needs 4"},
    };
    for (const ShortEntryCase& c : cases) {
        SCOPED_TRACE(c.error);
        // Each case starts from a fresh level. With a shared one the short entries would pile up,
        // and a message could name an entry from an earlier case.
        MapStruct level = shortestValidLevel();
        c.addShortEntry(level);
        // Clears the previous case's message, so the comparison below sees what this call wrote.
        error.clear();
        EXPECT_FALSE(level::checkEntryLengths(level, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(MapStructChecks, GridHoldsCellsFromZeroToJustBelowItsBounds) {
    // The expected answer travels with the coordinates, so cells inside and outside go through the
    // same assertion.
    struct Cell {
        std::int32_t x, y, z;
        bool inside;
    };
    // Each refused cell has a single coordinate out of range, one step past an end, so a wrong
    // bound or swapped axes cannot hide behind another coordinate. The accepted cells are the two
    // opposite corners and one in the middle.
    const Cell cells[] = {
        {0, 0, 0, true},   {499, 29, 499, true}, {-1, 0, 0, false},
        {0, -1, 0, false}, {0, 0, -1, false},    {500, 0, 0, false},
        {0, 30, 0, false}, {0, 0, 500, false},   {250, 15, 250, true},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(level::isInsideGrid(c.x, c.y, c.z), c.inside)
            << c.x << ", " << c.y << ", " << c.z;
    }
}

// [SECTION] Writing -------------------------------------------------------------------------

TEST(MapStructWrite, WritesCompactJsonWithKeysInFieldOrder) {
    // An empty level still writes its eleven basic keys, with [] for the lists. The gun pickups
    // and mechanism keys are absent, so adding an always-written key would fail here.
    EXPECT_EQ(level::writeMapStruct(MapStruct{}),
              R"({"staticBLocks":[],"staticRamps":[],"players":[],"endGoal":[],"guards":[],)"
              R"("cameras":[],"weaponsPickup":[],"objectives":[],"mapGuardPaths":[],)"
              R"("guardsPathIds":[],"tips":"Good Luck ..."})");

    MapStruct level;
    level.staticBLocks = {{1, 0, 2}};
    level.staticRamps = {{3, 0, 7, 90}};
    level.players = {{0, 1, 0}};
    // A z of -9 lies outside what the reader accepts. Writing does not check ranges, so it appears
    // in the text as it is.
    level.endGoal = {{9, 1, -9}};
    // 2.9f widened to a double is about 2.9000000954, yet the expected text says 2.9: floats are
    // written with the digits a float needs, not those of a double. Whole floats keep their ".0",
    // while integer lists have none.
    level.guards = {{1.5f, 0.0f, 2.9f, 90.0f, 2.0f}};
    level.cameras = {{-4.25f, 2.0f, 0.1f, 180.0f}};
    level.weaponsPickup = {{2, 1, 3, 4}};
    level.objectives = {{3, 2}};
    level.mapGuardPaths = {{"p1", {{1.0f, 0.0f, -2.5f}}}};
    level.guardsPathIds = {"p1"};
    level.tips = "Sneak \"quietly\"";
    EXPECT_EQ(level::writeMapStruct(level),
              R"({"staticBLocks":[[1,0,2]],"staticRamps":[[3,0,7,90]],"players":[[0,1,0]],)"
              R"("endGoal":[[9,1,-9]],"guards":[[1.5,0.0,2.9,90.0,2.0]],)"
              R"("cameras":[[-4.25,2.0,0.1,180.0]],"weaponsPickup":[[2,1,3,4]],)"
              R"("objectives":[{"type":3,"count":2}],)"
              R"("mapGuardPaths":[{"pathId":"p1","paths":[{"x":1.0,"y":0.0,"z":-2.5}]}],)"
              R"("guardsPathIds":["p1"],"tips":"Sneak \"quietly\""})");
}

// Reading must undo writing even for records the loader would refuse, such as an empty block entry
// or a guard with three numbers. The numbers still have to respect the reader's ranges, or the
// text could not be read back.
TEST(MapStructWrite, ReadingBackGivesAnEqualRecord) {
    MapStruct level;
    level.staticBLocks = {{0, 0, 0}, {499, 29, 499, 5}, {}};
    level.staticRamps = {{3, 0, 7, -269}};
    // The extreme numbers stand where nothing but their type holds them.
    level.players = {{1, 1, 1}, {2, 1, 1, 2147483647, -2147483647 - 1}};
    // -1 and 500 are the outermost whole numbers within -1.5 to 500.5.
    level.endGoal = {{-1, -1, 500}};
    // These are values that are hard to print: 0.1 and 1/3 have no exact binary form, 1e-38 and
    // 1e-45 are subnormal, and the sixth number is the largest float, placed after the five a
    // guard needs so that no range but its type applies.
    level.guards = {{0.1f, -0.0f, 1e-38f, 359.99f, 2.9f, 3.4028235e38f},
                    {1.0f / 3.0f, 1e-45f, 7.0f}};
    // 16777217 is 2^24 + 1, which a float cannot hold, so the record really stores 16777216. It is
    // fifth in the entry and therefore an extra number free of the grid limits.
    level.cameras = {{123.789f, -1.5f, 500.5f, -360.0f, 16777217.0f, -98.6f}};
    level.weaponsPickup = {{2, 1, 3, 1}};
    level.objectives = {{2, 0}, {5, 3}};
    level.mapGuardPaths = {{"a", {{0.3f, 1.0f, -0.7f}, {499.9f, 0.0f, 2.0f}}}, {"", {}}};
    // "missing" names no path in this level. The reader does not match ids against mapGuardPaths,
    // so such an id must survive the round trip.
    level.guardsPathIds = {"a", "", "missing"};
    // Newline, quotes, tab and backslash need escaping in JSON, while the bytes after them are two
    // valid UTF-8 characters. Both kinds have to come back unchanged.
    level.tips = "Line one\nline \"two\"\t\\ \xC3\xA9\xE2\x80\x94";

    const std::string text = level::writeMapStruct(level);
    // The tips contain a real newline, so its absence from the text shows that it was escaped as
    // well as that the output is on one line.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    MapStruct back;
    std::string error;
    ASSERT_TRUE(level::parseMapStruct(text, back, error)) << error << "\n" << text;
    EXPECT_EQ(back, level);
    // Comparing the texts catches what the record comparison cannot: -0.0 equals 0.0 as a float,
    // but a sign lost in reading would change the text written the second time.
    EXPECT_EQ(level::writeMapStruct(back), text);
}

TEST(MapStructWrite, EveryFloatReadsBackAsTheSameBits) {
    // A sweep across every exponent, subnormals included, of both signs, as extra numbers
    // of camera entries (which only the type holds).
    MapStruct level;
    // The first four numbers are a valid position and yaw, so the reader accepts the entry
    // whatever finite floats follow them.
    const std::vector<float> camera = {1.0f, 2.0f, 3.0f, 90.0f};
    std::vector<float> entry = camera;
    // The borders between kinds of float, which a stride could step over: the smallest and largest
    // subnormal, the smallest normal and the largest finite value.
    std::vector<std::uint32_t> patterns = {0x00000001u, 0x007FFFFFu, 0x00800000u, 0x7F7FFFFFu};
    // 0x7F800000 is infinity, which JSON cannot express, so the sweep stops below it. One exponent
    // spans 8388608 patterns, so a step of 30011 gives about 279 samples for each. The step is
    // odd, which keeps the low mantissa bits changing. A much smaller step would push the text
    // toward the reader's size limit.
    for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 30011u) {
        patterns.push_back(bits);
    }
    for (const std::uint32_t bits : patterns) {
        for (const std::uint32_t sign : {0u, 0x80000000u}) {
            // Bit 31 is the sign of a float, so setting it gives the negative of the same value.
            entry.push_back(std::bit_cast<float>(bits | sign));
            // An entry is stored once its four extra places are full, and a partly filled one at
            // the end would be dropped. With this step nothing is lost: 71282 patterns with two
            // signs make 142564 floats, exactly 35641 entries of four. Changing the step or the
            // extra patterns can leave a remainder.
            if (entry.size() == 8) {
                level.cameras.push_back(entry);
                entry = camera;
            }
        }
    }
    MapStruct back;
    std::string error;
    ASSERT_TRUE(level::parseMapStruct(level::writeMapStruct(level), back, error)) << error;
    // The loop below indexes both records by the size of the one written, so a shorter result has
    // to stop the test here.
    ASSERT_EQ(back.cameras.size(), level.cameras.size());
    int mismatches = 0;
    for (std::size_t i = 0; i < level.cameras.size(); ++i) {
        for (std::size_t k = 0; k < 8; ++k) {
            // Compares bits rather than floats, so the result does not depend on how float
            // comparison treats special values.
            const auto wrote = std::bit_cast<std::uint32_t>(level.cameras[i][k]);
            const auto read = std::bit_cast<std::uint32_t>(back.cameras[i][k]);
            // The && increments the counter on a real mismatch only. All of them are counted, but
            // just the first three are printed, so a broken writer does not flood the output.
            if (wrote != read && ++mismatches <= 3) {
                ADD_FAILURE() << std::hex << "wrote 0x" << wrote << ", read 0x" << read;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(MapStructWrite, BadUtf8IsReplacedRatherThanThrown) {
    MapStruct level;
    // The literal is split because a hex escape takes in as many hex digits as follow, and "b" is
    // one: written together, \xFFb would be a single escape too large for a char.
    level.tips =
        "a\xFF"
        "b";
    // 0xC3 opens a two-byte UTF-8 sequence whose second byte is missing, a different fault from
    // 0xFF, which cannot occur in UTF-8 at all.
    level.guardsPathIds = {"\xC3"};
    MapStruct back;
    std::string error;
    // The reader refuses bad UTF-8 as invalid JSON, so a successful read shows that the bytes were
    // replaced while writing.
    ASSERT_TRUE(level::parseMapStruct(level::writeMapStruct(level), back, error)) << error;
    // EF BF BD is U+FFFD, the replacement character. The text around the bad byte must stay, so
    // "a" and "b" are still on either side.
    EXPECT_EQ(back.tips,
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(back.guardsPathIds, (std::vector<std::string>{"\xEF\xBF\xBD"}));
}

// The guns came after the first levels with a key of their own, written after weaponsPickup
// and only when the level has one, so every older level reads and writes as before.
TEST(MapStructWriting, GunPickupsFollowTheWeaponPickupsOnlyWhenThereAreAny) {
    MapStruct level;
    level.gunPickups = {{4, 1, 5, 2}, {6, 1, 5, 3}};
    const std::string text = level::writeMapStruct(level);
    // The fragment runs from the key before to the key after, so it fixes the position as well as
    // the content. It also shows that the empty weaponsPickup is still written.
    EXPECT_NE(text.find(R"("weaponsPickup":[],"gunPickups":[[4,1,5,2],[6,1,5,3]],"objectives")"),
              std::string::npos)
        << text;
    MapStruct back;
    std::string error;
    ASSERT_TRUE(level::parseMapStruct(text, back, error)) << error;
    EXPECT_EQ(back, level);
    EXPECT_EQ(level::writeMapStruct(MapStruct{}).find("gunPickups"), std::string::npos);
    // Their cells are held to the grid as the other pickups' are.
    EXPECT_FALSE(level::parseMapStruct(R"({"gunPickups":[[501,1,1,2]]})", back, error));
    EXPECT_EQ(error, "gunPickups[0][0]: x 501 is outside the grid (-1.5 to 500.5)");
}

// [SECTION] Mechanisms ----------------------------------------------------------------------

// Every mechanism key, with a gate that has a panel and one that has none.
MapStruct levelWithMechanisms() {
    // This level also serves the check tests below, which spoil one thing at a time and rely on
    // its cells and indexes. Moving the block or a platform point changes the messages they
    // expect.
    MapStruct level;
    // The block lies directly under the first platform point, (3, 1, 3), and is the wall that many
    // of the spoiled cases move something into.
    level.staticBLocks = {{3, 0, 3}};
    // The values are code, points, speed, stopTime and stat. The codes 2 and -7 return on the
    // switches, and the negative one shows that a code is not limited to positive numbers.
    level.platforms = {{2, {{3, 1, 3}, {3, 1, 6}, {499, 29, 0}}, 1.5f, 2, 1},
                       {-7, {{0, 0, 0}}, 0.1f, 0, 3}};
    level.switches = {{2, {4, 1, 3}}, {-7, {5, 1, 3}}};
    // The values are position, yaw, colour, start state and panel. The second gate has
    // std::nullopt for its panel, colour 5, the highest allowed, and a fractional negative yaw.
    level.laserGates = {{{6, 1, 6}, 90.0f, 0, false, level::MapCell{7, 1, 6}},
                        {{9, 1, 9}, -45.5f, 5, true, std::nullopt}};
    level.laserCameraMarks = {{8, 1, 8}, {8, 1, 9}};
    return level;
}

TEST(MapStructMechanisms, ReadingBackGivesAnEqualRecordAndTheKeysFollowTheOldOnes) {
    // Const, so the comparison after the round trip is against exactly what was written.
    const MapStruct level = levelWithMechanisms();
    const std::string text = level::writeMapStruct(level);
    MapStruct back;
    std::string error;
    ASSERT_TRUE(level::parseMapStruct(text, back, error)) << error << "\n" << text;
    EXPECT_EQ(back, level);
    EXPECT_EQ(level::writeMapStruct(back), text);

    // After the old keys, in the order platforms, switches, laserGates, laserCameraMarks;
    // a panel only where the gate has one.
    MapStruct one;
    // A smaller level than the shared one, so the whole expected text can be spelled out and
    // compared, order of members included.
    one.platforms = {{2, {{3, 1, 3}}, 1.5f, 2, 1}};
    one.switches = {{2, {4, 1, 3}}};
    one.laserGates = {{{6, 1, 6}, 90.0f, 0, false, level::MapCell{7, 1, 6}},
                      {{9, 1, 9}, 0.0f, 3, true, std::nullopt}};
    one.laserCameraMarks = {{8, 1, 8}};
    EXPECT_EQ(level::writeMapStruct(one),
              R"({"staticBLocks":[],"staticRamps":[],"players":[],"endGoal":[],"guards":[],)"
              R"("cameras":[],"weaponsPickup":[],"objectives":[],"mapGuardPaths":[],)"
              R"("guardsPathIds":[],"tips":"Good Luck ...",)"
              R"("platforms":[{"code":2,"points":[[3,1,3]],"speed":1.5,"stopTime":2,"stat":1}],)"
              R"("switches":[{"code":2,"position":[4,1,3]}],)"
              R"("laserGates":[{"position":[6,1,6],"yaw":90.0,"color":0,"startOn":false,)"
              R"("panel":[7,1,6]},{"position":[9,1,9],"yaw":0.0,"color":3,"startOn":true}],)"
              R"("laserCameraMarks":[[8,1,8]]})");

    // Only the keys that hold entries are written.
    MapStruct marksOnly;
    marksOnly.laserCameraMarks = {{1, 2, 3}};
    const std::string marks = level::writeMapStruct(marksOnly);
    EXPECT_EQ(marks.find("platforms"), std::string::npos) << marks;
    EXPECT_EQ(marks.find("laserGates"), std::string::npos) << marks;
    // The fragment starts at tips and ends with the closing brace, so nothing stands between tips
    // and the marks. That also rules out an empty switches key, which is not searched for
    // separately.
    EXPECT_NE(marks.find(R"("tips":"Good Luck ...","laserCameraMarks":[[1,2,3]]})"),
              std::string::npos)
        << marks;
}

// A mechanism needs its place, given by points or position, and the rest may be left out. A null
// code or panel counts as left out.
TEST(MapStructMechanisms, FieldsLeftOutKeepTheirDefaults) {
    // Integer members are truncated like integer lists, so a cell x of 3.9 becomes 3 and a colour
    // of 4.7 becomes 4. The yaw of 180.5 is a float and keeps its half.
    const char* text = R"({"platforms": [{"points": [[1, 1, 1]], "note": "lift"}],
        "switches": [{"position": [2, 1, 1], "code": null}],
        "laserGates": [{"position": [3, 1, 1], "panel": null},
                       {"position": [3.9, 1, 1], "yaw": 180.5, "color": 4.7, "startOn": false}],
        "laserCameraMarks": null})";
    MapStruct level;
    std::string error;
    ASSERT_TRUE(level::parseMapStruct(text, level, error)) << error;
    // The defaults are code 1, speed 1, no pause and state 0. The platform and the switch share
    // code 1 by default.
    EXPECT_EQ(level.platforms, (std::vector<level::MapPlatform>{{1, {{1, 1, 1}}, 1.0f, 0, 0}}));
    EXPECT_EQ(level.switches, (std::vector<level::MapSwitch>{{1, {2, 1, 1}}}));
    // A gate without settings gets yaw 0, colour 3 and starts on. The second gate says false
    // outright, which shows that the default does not override a given value.
    EXPECT_EQ(level.laserGates,
              (std::vector<level::MapLaserGate>{{{3, 1, 1}, 0.0f, 3, true, std::nullopt},
                                                {{3, 1, 1}, 180.5f, 4, false, std::nullopt}}));
    EXPECT_TRUE(level.laserCameraMarks.empty());
    // A level without the keys reads as before: nothing to place.
    ASSERT_TRUE(level::parseMapStruct(R"({"staticBLocks":[[1,0,1]]})", level, error)) << error;
    // The record still held platforms, switches and gates from the first read, so this also shows
    // that keys absent from a later text clear their lists.
    EXPECT_TRUE(level.platforms.empty() && level.switches.empty() && level.laserGates.empty() &&
                level.laserCameraMarks.empty());
}

TEST(MapStructMechanisms, MalformedEntriesAreErrorsNamingThePlace) {
    // As with the number ranges, the error is the expected start of the message.
    struct Case {
        const char* text;
        const char* error;
    };
    // These shapes are stricter than the older lists. A cell has exactly three numbers, so a
    // fourth is an error where a block would keep it, and a null mark is refused where a null
    // block entry reads as empty. The number 1 does not stand for true. A speed of 1e-50 is above
    // zero as a double but would become 0 as a float, so it is refused, and 20.001 is just over
    // the top of 20.
    const Case cases[] = {
        {R"({"platforms":{}})", "platforms: expected an array, got object"},
        {R"({"platforms":[[1,1,1]]})", "platforms[0]: expected a platform object, got array"},
        {R"({"platforms":[{"code":1}]})", "platforms[0].points: missing"},
        {R"({"platforms":[{"points":null}]})", "platforms[0].points: expected an array, got null"},
        {R"({"platforms":[{"points":[[1,1]]}]})",
         "platforms[0].points[0]: expected [x, y, z], got 2 numbers"},
        {R"({"platforms":[{"points":[[1,1,1],[1,1,1,0]]}]})",
         "platforms[0].points[1]: expected [x, y, z], got 4 numbers"},
        {R"({"platforms":[{"points":[{"x":1}]}]})",
         "platforms[0].points[0]: expected an [x, y, z] cell, got object"},
        {R"({"platforms":[{"points":[[500,1,1]]}]})",
         "platforms[0].points[0][0]: x 500 is outside the grid's cells (0 to 499)"},
        {R"({"platforms":[{"points":[[1,1,1]],"stat":4}]})",
         "platforms[0].stat: stat 4 is outside the platform states (0 to 3)"},
        {R"({"platforms":[{"points":[[1,1,1]],"stat":-1}]})",
         "platforms[0].stat: stat -1 is outside the platform states"},
        {R"({"platforms":[{"points":[[1,1,1]],"speed":0}]})",
         "platforms[0].speed: speed 0 is outside a platform's speeds (above 0 to 20)"},
        {R"({"platforms":[{"points":[[1,1,1]]},{"points":[[1,1,1]]},{"points":[[1,1,1]],"speed":20.001}]})",
         "platforms[2].speed: speed 20.001 is outside a platform's speeds (above 0 to 20)"},
        {R"({"platforms":[{"points":[[1,1,1]],"speed":-1}]})",
         "platforms[0].speed: speed -1 is outside a platform's speeds"},
        {R"({"platforms":[{"points":[[1,1,1]],"speed":1e-50}]})",
         "platforms[0].speed: speed 1e-50 is outside a platform's speeds"},
        {R"({"platforms":[{"points":[[1,1,1]],"speed":1e39}]})",
         "platforms[0].speed: speed 1e+39 is outside a platform's speeds"},
        {R"({"platforms":[{"points":[[1,1,1]],"speed":"fast"}]})",
         "platforms[0].speed: expected a number, got string"},
        {R"({"platforms":[{"points":[[1,1,1]],"stopTime":-1}]})",
         "platforms[0].stopTime: stopTime -1 is outside the pauses a platform takes"},
        {R"({"platforms":[{"points":[[1,1,1]],"code":2147483648}]})",
         "platforms[0].code: 2147483648 does not fit a 32-bit integer"},
        {R"({"switches":[{"code":2}]})", "switches[0].position: missing"},
        {R"({"switches":[{"position":[1,-1,1]}]})",
         "switches[0].position[1]: y -1 is outside the grid's cells"},
        {R"({"switches":[{"position":[1,1,1],"code":"a"}]})",
         "switches[0].code: expected a number, got string"},
        {R"({"switches":[3]})", "switches[0]: expected a switch object, got number"},
        {R"({"laserGates":[{"yaw":90}]})", "laserGates[0].position: missing"},
        {R"({"laserGates":[{"position":[1,1,1],"color":6}]})",
         "laserGates[0].color: color 6 is outside the gate colours (0 to 5)"},
        {R"({"laserGates":[{"position":[1,1,1],"yaw":400}]})",
         "laserGates[0].yaw: yaw 400 is outside a turn either way"},
        {R"({"laserGates":[{"position":[1,1,1],"startOn":1}]})",
         "laserGates[0].startOn: expected true or false, got number"},
        {R"({"laserGates":[{"position":[1,1,1],"panel":[1,1,1,1]}]})",
         "laserGates[0].panel: expected [x, y, z], got 4 numbers"},
        {R"({"laserGates":[{"position":[1,1,1],"panel":[1,30,1]}]})",
         "laserGates[0].panel[1]: y 30 is outside the grid's cells"},
        {R"({"laserCameraMarks":[[1,1,1],null]})",
         "laserCameraMarks[1]: expected an [x, y, z] cell, got null"},
        {R"({"laserCameraMarks":[[1,1,"1"]]})",
         "laserCameraMarks[0][2]: expected a number, got string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MapStruct level;
        std::string error;
        EXPECT_FALSE(level::parseMapStruct(c.text, level, error));
        // Holds the message to starting with the expected place, so an error that names the wrong
        // entry fails even if its wording is right.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// checkMechanisms works on a finished record, so it can compare mechanisms with the blocks, and it
// also covers records filled in by code that never went through the reader.
TEST(MapStructMechanisms, ChecksFindMechanismsOutsideTheGridInWallsOrWithoutPoints) {
    std::string error;
    ASSERT_TRUE(level::checkMechanisms(levelWithMechanisms(), error)) << error;
    // A level without mechanisms has nothing to check and must pass.
    ASSERT_TRUE(level::checkMechanisms(MapStruct{}, error)) << error;
    // Blocks beside a way, flush with the platform's sides, and at the top speed.
    MapStruct flush = levelWithMechanisms();
    // The platform goes along z from (3, 1, 3) to (3, 1, 6). This block is one cell to the side of
    // that way and the next one is one cell above it, so neither is in a cell the platform passes
    // through.
    flush.staticBLocks.push_back({4, 1, 4});
    flush.staticBLocks.push_back({3, 2, 5});
    flush.platforms[0].speed = 20.0f;
    ASSERT_TRUE(level::checkMechanisms(flush, error)) << error;

    // The function damages one thing in an otherwise valid level, and the error is the full
    // message expected for it.
    struct Case {
        std::function<void(MapStruct&)> spoil;
        const char* error;
    };
    const std::vector<Case> cases = {
        {[](MapStruct& m) { m.platforms[1].points.clear(); },
         "platforms[1].points: a platform needs at least one point"},
        {[](MapStruct& m) {
             m.platforms[0].points[2] = {500, 0, 0};
         },
         "platforms[0].points[2]: cell (500, 0, 0) is outside the grid"},
        {[](MapStruct& m) {
             m.platforms[0].points[1] = {3, 0, 3};
         },
         "platforms[0].points[1]: cell (3, 0, 3) is inside a static block"},
        {[](MapStruct& m) {
             // The block is in neither end cell but between them, at z 5 on the run from 3 to 6,
             // so checking the points alone would miss it.
             m.staticBLocks.push_back({3, 1, 5});
         },
         "platforms[0].points[1]: the way from cell (3, 1, 3) to cell (3, 1, 6) runs through "
         "the static block at cell (3, 1, 5)"},
        // Equal differences on x and z: a staircase, z first, that cuts the corner cells.
        {[](MapStruct& m) {
             m.platforms[0].points[1] = {5, 1, 5};
             m.staticBLocks.push_back({4, 1, 3});
         },
         "platforms[0].points[1]: the way from cell (3, 1, 3) to cell (5, 1, 5) runs through "
         "the static block at cell (4, 1, 3)"},
        // Two along x and one along z: x goes first from either end, so the way back runs
        // through a cell the way out keeps clear of.
        {[](MapStruct& m) {
             // The message names the two ends in reverse, from (5, 1, 4) back to (3, 1, 3),
             // because only the return trip meets the block. The index is still that of the later
             // point, points[1].
             m.platforms[0].points[1] = {5, 1, 4};
             m.staticBLocks.push_back({3, 1, 4});
         },
         "platforms[0].points[1]: the way from cell (5, 1, 4) to cell (3, 1, 3) runs through "
         "the static block at cell (3, 1, 4)"},
        {[](MapStruct& m) {
             m.switches[1].position = {3, 0, 3};
         },
         "switches[1].position: cell (3, 0, 3) is inside a static block"},
        {[](MapStruct& m) {
             m.switches[0].position = {0, -1, 0};
         },
         "switches[0].position: cell (0, -1, 0) is outside the grid"},
        {[](MapStruct& m) {
             m.laserGates[1].position = {3, 0, 3};
         },
         "laserGates[1].position: cell (3, 0, 3) is inside a static block"},
        {[](MapStruct& m) {
             // The panel has a check of its own beside the gate's position. The second gate has no
             // panel and passes in the unspoiled level, so an absent one is skipped.
             m.laserGates[0].panel = level::MapCell{3, 0, 3};
         },
         "laserGates[0].panel: cell (3, 0, 3) is inside a static block"},
        {[](MapStruct& m) {
             // 500 is the first z past the last cell, 499.
             m.laserGates[0].panel = level::MapCell{0, 0, 500};
         },
         "laserGates[0].panel: cell (0, 0, 500) is outside the grid"},
        {[](MapStruct& m) { m.laserGates[1].color = 6; },
         "laserGates[1].color: 6 is not a gate colour (0 to 5)"},
        {[](MapStruct& m) { m.laserGates[0].color = -1; },
         "laserGates[0].color: -1 is not a gate colour (0 to 5)"},
        {[](MapStruct& m) {
             m.laserCameraMarks[1] = {3, 0, 3};
         },
         "laserCameraMarks[1]: cell (3, 0, 3) is inside a static block"},
        {[](MapStruct& m) {
             m.laserCameraMarks[0] = {-1, 0, 0};
         },
         "laserCameraMarks[0]: cell (-1, 0, 0) is outside the grid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // A fresh level for each case, so earlier damage cannot be what is reported.
        MapStruct level = levelWithMechanisms();
        c.spoil(level);
        EXPECT_FALSE(level::checkMechanisms(level, error));
        EXPECT_EQ(error, c.error);
    }
    // A short block entry is the length check's to report, not a wall here.
    MapStruct shortBlock = levelWithMechanisms();
    // The entry has no z, so the check has to skip it rather than read a third number past its
    // end. Its x and y match the mark at (8, 1, 8), which must not count as blocked.
    shortBlock.staticBLocks.push_back({8, 1});
    EXPECT_TRUE(level::checkMechanisms(shortBlock, error)) << error;
}

// [SECTION] Path conversions ----------------------------------------------------------------

TEST(MapPathConversion, KeepsOrderAndValuesBothWays) {
    // The first and last points are equal, so dropping duplicates would show up in the size. The
    // value -1e6 lies far outside the grid, which shows that the conversion applies no range
    // check.
    const std::vector<level::Vector3Map> points = {
        {1.0f, 2.0f, 3.0f}, {-0.5f, 0.0f, 7.25f}, {1e-3f, -1e6f, 0.1f}, {1.0f, 2.0f, 3.0f}};
    const std::vector<engine::Vec3> vectors = level::MapPath::MapVector3ToVector3(points);
    // The loop indexes the result by the size of the input, so the sizes have to agree before it
    // runs.
    ASSERT_EQ(vectors.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Compares x, y and z one to one, so swapped axes or a flipped sign would be noticed here.
        // The round trip below could miss that if both directions made the same swap.
        EXPECT_EQ(vectors[i], engine::Vec3(points[i].x, points[i].y, points[i].z)) << i;
    }
    EXPECT_EQ(level::MapPath::Vector3To3MapVector3(vectors), points);
    // An empty path converts to an empty path in both directions and is not an error.
    EXPECT_TRUE(level::MapPath::MapVector3ToVector3({}).empty());
    EXPECT_TRUE(level::MapPath::Vector3To3MapVector3({}).empty());
}

}  // namespace
