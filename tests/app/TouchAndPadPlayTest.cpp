// Levels played headless from scripts as a phone or a pad player plays them: by touch,
// one thumb holding the joystick while the other presses B, each lifting on its own; and
// by the pad alone, from the menu's first button to a climb, a retry and the way out.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/UiLayout.h"
#include "engine/World.h"
#include "templates/GameScenes.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// The centre of the level scene's element at `path` on the 1280 x 720 window.
engine::Vec2 levelControl(const std::string& path) {
    engine::World world;
    world.application().windowWidth = 1280;
    world.application().windowHeight = 720;
    templates::buildLevelScene(world);
    const engine::GameObject* o = world.find(path);
    EXPECT_NE(o, nullptr) << path;
    const auto rect = o != nullptr ? engine::uiScreenRect(*o) : std::nullopt;
    return rect ? rect->centre() : engine::Vec2(-1.0f);
}

std::string finger(int frame, int id, engine::Vec2 at, bool down) {
    return json{{"frame", frame}, {"pointer", {at.x, at.y}}, {"down", down}, {"finger", id}}
               .dump() +
           "\n";
}

std::string pad(int frame, const char* button, bool down) {
    return json{{"frame", frame}, {"pad", button}, {"down", down}}.dump() + "\n";
}

// A pad button pressed in `frame` and let go in the next.
std::string tap(int frame, const char* button) {
    return pad(frame, button, true) + pad(frame + 1, button, false);
}

std::string axis(int frame, const char* name, float value) {
    return json{{"frame", frame}, {"axis", name}, {"value", value}}.dump() + "\n";
}

// Plays level 0 of the fixture `fixture` headless with `script` (from the menu unless
// `options` say otherwise); its trace, one line a frame.
std::vector<json> playFixtureLevel(const char* fixture, const std::string& script, int frames,
                                   const std::string& options = "--level 0") {
    const testing_support::TempDir dir{"touch"};
    fs::create_directories(dir.path() / "data");
    // Every level of the fixture, so that Next level finds the next one.
    for (const fs::directory_entry& file :
         fs::directory_iterator(fs::path(LOWLIGHT_TEST_FIXTURES) / fixture)) {
        fs::copy_file(file.path(), dir.path() / "data" / file.path().filename());
    }
    fs::create_directory_symlink(fs::path(LOWLIGHT_SOURCE_DATA) / "audio",
                                 dir.path() / "data" / "audio");
    std::ofstream(dir.path() / "in.jsonl") << script;
    const std::string cmd = std::string("'") + LOWLIGHT_BIN + "' --headless " + options +
                            " --frames " + std::to_string(frames) + " --data '" +
                            (dir.path() / "data").string() + "' --input '" +
                            (dir.path() / "in.jsonl").string() + "' --trace '" +
                            (dir.path() / "t.jsonl").string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::vector<json> lines;
    std::ifstream in(dir.path() / "t.jsonl");
    for (std::string text; std::getline(in, text);) {
        lines.push_back(json::parse(text));
    }
    return lines;
}

// The squad fixture's camera looks toward +x, so the stick's left walks Black toward +z,
// along the floor and away from White.
TEST(TouchPlay, AThumbOnTheStickKeepsTheMemberWalkingWhileTheOtherPressesAndLifts) {
    const engine::Vec2 stick = levelControl("Level/Joystick");
    const engine::Vec2 b = levelControl("Level/B");
    const engine::Vec2 left = stick + engine::Vec2(-60.0f, 0.0f);
    // Got it first: the tutorial page holds the level while it is up.
    const std::string script = json{{"frame", 5}, {"ui", "Level/Tutorial/Level0/Close"}}.dump() +
                               "\n" + finger(90, 1, stick, true) + finger(91, 1, left, true) +
                               finger(110, 2, b, true) + finger(112, 2, b, false) +
                               finger(112, 1, left + engine::Vec2(-1.0f, 0.0f), true) +
                               finger(140, 1, left, false);
    const std::vector<json> t = playFixtureLevel("squad", script, 170);
    ASSERT_EQ(t.size(), 170u);
    auto z = [&](int f) {
        return t[static_cast<size_t>(f)]["players"][0]["position"][2].get<double>();
    };
    auto crouched = [&](int f) { return t[static_cast<size_t>(f)]["players"][0]["isCrouched"]; };

    EXPECT_GT(z(109), z(95) + 0.1) << "finger 1 on the stick walks him";
    EXPECT_GT(z(111), z(109)) << "finger 2 down on B: still walking";
    EXPECT_EQ(crouched(111), false) << "B acts as it comes up";
    EXPECT_EQ(crouched(116), true) << "finger 2 lifted: B crouched him";
    EXPECT_GT(z(138), z(116) + 0.05) << "and finger 1, still down, keeps him walking";
    EXPECT_NEAR(z(169), z(145), 1e-3) << "finger 1 lifted: he stops";
}

// The pad alone: A presses the menu's first button (Level 0); B closes the tutorial page
// and crouches no one; the left trigger chooses the next member round the squad; the
// right trigger climbs while "Block ahead" shows; Start pauses, and in the pause panel the
// d-pad moves the focus to Retry, then to Back to menu, and A presses it.
TEST(PadPlay, FromTheMenuThroughTheTutorialAClimbARetryAndBackToTheMenu) {
    const std::string script =
        tap(0, "A") + tap(60, "B") + tap(70, "LeftTrigger") + tap(76, "LeftTrigger") +
        axis(90, "Horizontal", -1) + axis(140, "Horizontal", 0) + axis(140, "Vertical", 1) +
        axis(260, "Vertical", 0) + tap(262, "RightTrigger") + tap(340, "Start") +
        tap(345, "DPadDown") + tap(350, "A") + tap(400, "Start") + tap(405, "DPadDown") +
        tap(410, "DPadDown") + tap(415, "A");
    const std::vector<json> t = playFixtureLevel("squad", script, 430, "");
    ASSERT_EQ(t.size(), 430u);
    auto at = [&](int f) -> const json& { return t[static_cast<size_t>(f)]; };
    auto black = [&](int f) -> const json& { return at(f)["players"][0]; };
    auto shows = [&](int f, const char* path) { return at(f)["texts"].contains(path); };

    EXPECT_EQ(at(0)["scene"], 0);
    EXPECT_EQ(at(1)["scene"], 1) << "A pressed Level 0, where the focus starts";
    EXPECT_EQ(at(1)["level"], 0);
    EXPECT_TRUE(shows(59, "Level/Tutorial/Level0/Title"));
    EXPECT_FALSE(shows(62, "Level/Tutorial/Level0/Title")) << "B closed the page";
    EXPECT_EQ(black(66)["isCrouched"], false) << "the page had B, not the squad";
    EXPECT_EQ(at(69)["currentPlayerIndex"], 0);
    EXPECT_EQ(at(71)["currentPlayerIndex"], 1) << "the left trigger chose White";
    EXPECT_EQ(at(77)["currentPlayerIndex"], 0) << "and round the squad of two, Black again";
    EXPECT_EQ(black(261)["isClimbing"], false);
    EXPECT_EQ(black(265)["isClimbing"], true) << "the right trigger pressed Climb";
    EXPECT_NEAR(black(330)["position"][1].get<double>(), 1.52, 0.05) << "on the block";
    EXPECT_EQ(at(341)["paused"], true) << "Start paused";
    EXPECT_EQ(at(351)["paused"], false) << "Retry resumed";
    EXPECT_NEAR(black(352)["position"][0].get<double>(), 12.0, 0.05) << "and started again";
    EXPECT_EQ(at(401)["paused"], true);
    EXPECT_EQ(at(414)["scene"], 1);
    EXPECT_EQ(at(416)["scene"], 0) << "Back to menu, two down from Resume";
}

// The retry dialog by pad: the goal fixture's member walks into the goal four units ahead;
// on the won panel the focus starts on Next level, the d-pad takes it down to Retry and A
// presses it, and the second time B leaves for the menu.
TEST(PadPlay, TheRetryDialogRetriesOnAAndLeavesOnB) {
    // The tutorial page holds the level until B closes it, so the member drops to the
    // floor from frame 20 and wins a little after frame 200.
    const std::string script = tap(20, "B") + axis(30, "Vertical", 1) + tap(226, "DPadDown") +
                               tap(230, "A") + tap(450, "B");
    const std::vector<json> t = playFixtureLevel("goal", script, 460);
    ASSERT_EQ(t.size(), 460u);
    auto won = [&](int f) { return t[static_cast<size_t>(f)]["panels"]["missionCompleted"]; };
    EXPECT_EQ(won(229), true);
    EXPECT_EQ(won(231), false) << "A pressed Retry";
    EXPECT_NEAR(t[231]["players"][0]["position"][0].get<double>(), 11.0, 0.05);
    EXPECT_EQ(won(449), true) << "won again";
    EXPECT_EQ(t[449]["scene"], 1);
    EXPECT_EQ(t[451]["scene"], 0) << "B pressed Exit to menu";
}

// After a win the pad's A goes straight on: the focus starts on Next level.
TEST(PadPlay, AfterAWinAPressesNextLevel) {
    const std::string script = tap(20, "B") + axis(30, "Vertical", 1) + tap(230, "A");
    const std::vector<json> t = playFixtureLevel("goal", script, 260);
    ASSERT_EQ(t.size(), 260u);
    EXPECT_EQ(t[229]["panels"]["missionCompleted"], true);
    EXPECT_EQ(t[229]["texts"]["Level/RetryDialog/NextLevel"], "Next level");
    EXPECT_EQ(t[259]["scene"], 1);
    EXPECT_EQ(t[259]["level"], 1) << "A pressed Next level";
    EXPECT_EQ(t[259]["gameStarted"], true);
    EXPECT_EQ(t[259]["texts"]["Level/Title"], "Level 1");
}

}  // namespace
