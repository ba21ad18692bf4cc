// Shipped levels played through as a careful player would, from recorded input, winning
// without a guard ever counting a member in its sight: level 1 waits out of sight and slips
// past the guard while it looks away; level 2 takes the knife, comes up behind the guard
// as it waits and takes it out; level 3 keeps out of the two guards' reach; level 4 follows
// the guard round its room, crossing before the camera while it looks the other way; level
// 5 climbs both members over the low block, one after the other, each onto the goal while
// the guard walks away and the camera looks elsewhere, the first going on to the goal's far
// end, out of the camera's sweep; level 6 fetches the knife behind one guard's back, takes
// out three guards in their pauses and brings three members up the corridor onto the dais.
// A change to the guards' sight, their patrol timing, the cameras or a level that makes the
// careful way impossible fails here.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Playthrough {
    int level;
    const char* script;  // under the fixtures' playthrough folder
    int frames;
};

class CarefulPlaythrough : public testing::TestWithParam<Playthrough> {};

TEST_P(CarefulPlaythrough, WinsWithoutAGuardEverCountingTheMember) {
    const Playthrough& p = GetParam();
    const testing_support::TempDir dir{"playthrough"};
    const fs::path trace = dir.path() / "trace.jsonl";
    const std::string cmd = std::string("'") + LOWLIGHT_BIN + "' --headless --data '" +
                            LOWLIGHT_SOURCE_DATA + "' --level " + std::to_string(p.level) +
                            " --frames " + std::to_string(p.frames) + " --input '" +
                            (fs::path(LOWLIGHT_TEST_FIXTURES) / "playthrough" / p.script).string() +
                            "' --trace '" + trace.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::ifstream in(trace);
    bool won = false;
    int mostCounted = 0;
    bool alerted = false;
    for (std::string text; std::getline(in, text) && !won;) {
        const nlohmann::json line = nlohmann::json::parse(text);
        for (const auto& guard : line.value("guards", nlohmann::json::array())) {
            mostCounted = std::max(mostCounted, guard["canSeePlayetCount"].get<int>());
        }
        alerted = alerted || line.value("alert", false);
        won = line.value("win", false);
    }
    EXPECT_TRUE(won);
    EXPECT_EQ(mostCounted, 0) << "a guard had the member in sight";
    EXPECT_FALSE(alerted);
}

INSTANTIATE_TEST_SUITE_P(Shipped, CarefulPlaythrough,
                         testing::Values(Playthrough{1, "level1-careful.jsonl", 1000},
                                         Playthrough{2, "level2-careful.jsonl", 1700},
                                         Playthrough{3, "level3-careful.jsonl", 1000},
                                         Playthrough{4, "level4-careful.jsonl", 1300},
                                         Playthrough{5, "level5-careful.jsonl", 3000},
                                         Playthrough{6, "level6-careful.jsonl", 6700}),
                         [](const testing::TestParamInfo<Playthrough>& param) {
                             return "Level" + std::to_string(param.param.level);
                         });

}  // namespace
