// Every shipped level played from recorded input, headless, judged from the trace alone. A
// winning way through each level wins it within its time with every objective of the level
// file holding at the win; a careless way through levels 1, 3 and 4 is seen, raises the
// alert and ends on the failure panel. A change to the rules, the guards or a level that
// breaks a recorded way fails here: record it again only when the level itself changed,
// by playing it in the game with `lowlight --level N --record F`, or by writing the way as
// a short script and recording it in a window with tools/record-replay.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "game/ObjectiveType.h"

namespace {

namespace fs = std::filesystem;
using game::ObjectiveType;
using nlohmann::json;

enum class Outcome { Win, Fail };

struct Replay {
    int level;
    const char* script;  // under the fixtures' replays folder
    int frames;          // the time it has, at 60 frames a second
    Outcome outcome;
};

// How ctest names a case's parameter.
void PrintTo(const Replay& r, std::ostream* out) {
    *out << "level " << r.level << ", " << r.script << ", " << r.frames << " frames";
}

json levelFile(int level) {
    std::ifstream in(std::string(LOWLIGHT_SOURCE_DATA) + "/training" + std::to_string(level) +
                     ".txt");
    return json::parse(std::string{std::istreambuf_iterator<char>(in), {}});
}

// Runs the replay and returns its trace, one parsed line a frame.
std::vector<json> play(const Replay& r) {
    const testing_support::TempDir dir{"replay"};
    const fs::path trace = dir.path() / "trace.jsonl";
    const std::string cmd = std::string("'") + LOWLIGHT_BIN + "' --headless --data '" +
                            LOWLIGHT_SOURCE_DATA + "' --level " + std::to_string(r.level) +
                            " --frames " + std::to_string(r.frames) + " --input '" +
                            (fs::path(LOWLIGHT_TEST_FIXTURES) / "replays" / r.script).string() +
                            "' --trace '" + trace.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::vector<json> lines;
    std::ifstream in(trace);
    for (std::string text; std::getline(in, text);) {
        lines.push_back(json::parse(text));
    }
    return lines;
}

// What the level asks of a win, checked against the trace line of the winning frame and
// whether an alert was ever raised before it.
void expectObjectivesHold(int level, const json& at, bool alerted) {
    for (const json& o : levelFile(level).value("objectives", json::array())) {
        const int count = o.value("count", 0);
        switch (static_cast<ObjectiveType>(o.value("type", 0))) {
            case ObjectiveType::NoDetection:
                EXPECT_FALSE(alerted) << "the level asks never to be detected";
                break;
            case ObjectiveType::KillAtLeast:
                EXPECT_GE(at["guardsKilled"].get<int>(), count);
                break;
            case ObjectiveType::NoKill:
                EXPECT_EQ(at["guardsKilled"].get<int>(), 0);
                break;
            case ObjectiveType::AtLeastPlayerSurvive:
                EXPECT_GE(at["playersInGoal"].get<int>(), count);
                break;
            default:
                break;
        }
    }
}

class LevelReplay : public testing::TestWithParam<Replay> {};

TEST_P(LevelReplay, EndsAsRecorded) {
    const Replay& r = GetParam();
    const std::vector<json> trace = play(r);
    ASSERT_FALSE(trace.empty());
    bool alerted = false;
    const json* end = nullptr;  // the first line with the outcome panel up
    for (const json& line : trace) {
        if (!line.contains("win")) {
            continue;  // still loading
        }
        alerted = alerted || line["alert"].get<bool>();
        const json& panels = line["panels"];
        if (panels["missionCompleted"].get<bool>() || panels["missionFailed"].get<bool>()) {
            end = &line;
            break;
        }
    }
    ASSERT_NE(end, nullptr) << "level " << r.level << " has no outcome within " << r.frames
                            << " frames";
    const json& at = *end;
    if (r.outcome == Outcome::Win) {
        EXPECT_TRUE(at["win"].get<bool>());
        EXPECT_TRUE(at["levelDone"].get<bool>());
        EXPECT_TRUE(at["panels"]["missionCompleted"].get<bool>());
        expectObjectivesHold(r.level, at, alerted);
    } else {
        EXPECT_TRUE(alerted) << "the careless member was never seen";
        EXPECT_FALSE(at["win"].get<bool>());
        EXPECT_TRUE(at["allPlayersDied"].get<bool>());
        EXPECT_TRUE(at["panels"]["missionFailed"].get<bool>());
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelReplay,
                         testing::Values(Replay{0, "level0-win.jsonl", 990, Outcome::Win},
                                         Replay{1, "level1-win.jsonl", 1380, Outcome::Win},
                                         Replay{1, "level1-careless.jsonl", 550, Outcome::Fail},
                                         Replay{2, "level2-win.jsonl", 2500, Outcome::Win},
                                         Replay{3, "level3-win.jsonl", 1650, Outcome::Win},
                                         Replay{3, "level3-careless.jsonl", 470, Outcome::Fail},
                                         Replay{4, "level4-win.jsonl", 3100, Outcome::Win},
                                         Replay{4, "level4-careless.jsonl", 1750, Outcome::Fail},
                                         Replay{5, "level5-win.jsonl", 5500, Outcome::Win},
                                         Replay{6, "level6-win.jsonl", 5850, Outcome::Win}),
                         [](const testing::TestParamInfo<Replay>& param) {
                             const Replay& r = param.param;
                             return "Level" + std::to_string(r.level) +
                                    (r.outcome == Outcome::Win ? "Won" : "Lost");
                         });

}  // namespace
