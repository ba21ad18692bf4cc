// A level played by touch, headless, from a script of fingers: one thumb holds the
// joystick while the other presses B, and each lifts on its own.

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

// Plays the squad fixture's level 0 headless with `script`; its trace, one line a frame.
std::vector<json> playSquadLevel(const std::string& script, int frames) {
    const testing_support::TempDir dir{"touch"};
    fs::create_directories(dir.path() / "data");
    fs::copy_file(fs::path(LOWLIGHT_TEST_FIXTURES) / "squad" / "training0.txt",
                  dir.path() / "data" / "training0.txt");
    fs::create_directory_symlink(fs::path(LOWLIGHT_SOURCE_DATA) / "audio",
                                 dir.path() / "data" / "audio");
    std::ofstream(dir.path() / "in.jsonl") << script;
    const std::string cmd = std::string("'") + LOWLIGHT_BIN + "' --headless --level 0 --frames " +
                            std::to_string(frames) + " --data '" + (dir.path() / "data").string() +
                            "' --input '" + (dir.path() / "in.jsonl").string() + "' --trace '" +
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
    const std::string script = finger(90, 1, stick, true) + finger(91, 1, left, true) +
                               finger(110, 2, b, true) + finger(112, 2, b, false) +
                               finger(112, 1, left + engine::Vec2(-1.0f, 0.0f), true) +
                               finger(140, 1, left, false);
    const std::vector<json> t = playSquadLevel(script, 170);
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

}  // namespace
