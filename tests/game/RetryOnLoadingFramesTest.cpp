// Input that lands on the frames where a level loads or a scene switches: a pause in the
// very frame the level is built, a retry before anyone has had a first frame, the way out
// to the menu and back in. Whatever frame a retry comes in, it puts the squad and the
// guards back where the level file placed them, and nobody ends at the origin or falls out
// of the level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "characters/Player.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "game/LevelHold.h"
#include "guards/EvilGard.h"
#include "level/MapMakerWFC.h"
#include "templates/GameScenes.h"

namespace {

using engine::Vec3;
using nlohmann::json;
using testing_support::kDt;

constexpr const char* kRetry = "Level/PausePanel/Panel/Retry";
constexpr const char* kBackToMenu = "Level/PausePanel/Panel/BackToMenu";
constexpr const char* kPauseButton = "Level/Pause";
constexpr const char* kDialogRetry = "Level/RetryDialog/Retry";
// A member is set down this far above its start cell and drops onto the floor.
constexpr float kMemberDrop = 1.53f;

// One press in one frame: a key ("Escape", "Pause"), down that frame and up the next, or a
// UI element by its path. "MainMenu/Level" stands for the button of the case's level.
struct Press {
    int frame;
    std::string what;
};

struct Case {
    const char* name;
    bool fromMenu;  // started from the menu's level button, else as `--level N` does
    std::vector<Press> presses;
    std::vector<int> builds;  // the frames the level is built in: where the presses land
    int retryAt;              // the frame whose pause-panel Retry takes, or -1
};

// As `--level N` runs: the menu is asked for, and the level button pressed, before frame 0,
// so the level scene comes at the end of frame 0, the file in frame 2 and the world is
// built in frame 3. From the menu the button's press in frame 1 builds it in frame 4.
const std::vector<Case> kCases{
    {"EscapeInTheBuildFrame", false, {{3, "Escape"}, {10, kRetry}}, {3}, 10},
    {"PInTheBuildFrameRetryAtOnce", false, {{3, "Pause"}, {4, kRetry}}, {3}, 4},
    {"PauseButtonInTheBuildFrame", false, {{3, kPauseButton}, {10, kRetry}}, {3}, 10},
    {"EscapeWhileTheFirstFramesStart", false, {{4, "Escape"}, {5, kRetry}}, {3}, 5},
    // Before the level has started there is nothing to pause, and no panel to retry from.
    {"EscapeAndRetryBeforeTheBuild",
     false,
     {{2, "Escape"}, {2, kDialogRetry}, {3, kRetry}, {3, kDialogRetry}, {5, kRetry}},
     {3},
     -1},
    {"RetryAgainAndAgain",
     false,
     {{3, "Escape"}, {6, kRetry}, {7, "Escape"}, {8, kRetry}, {9, "Escape"}, {30, kRetry}},
     {3},
     30},
    // Out to the menu while paused in the build frame; the menu's button, pressed in the
    // menu's first frame, brings the level back, built in frame 9, paused there again.
    {"BackToMenuAndIn",
     false,
     {{3, "Escape"}, {5, kBackToMenu}, {6, "MainMenu/Level"}, {9, "Escape"}, {12, kRetry}},
     {3, 9},
     12},
    {"FromTheMenuButton", true, {{1, "MainMenu/Level"}, {4, "Escape"}, {6, kRetry}}, {4}, 6},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

json levelFile(int level) {
    std::ifstream in(std::string(LOWLIGHT_SOURCE_DATA) + "/training" + std::to_string(level) +
                     ".txt");
    return json::parse(in, nullptr, false);
}

float yawDistance(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::fmin(d, 360.0f - d);
}

class RetryOnLoadingFrames : public testing::TestWithParam<std::tuple<int, Case>> {
protected:
    void SetUp() override {
        templates::registerGameScenes(world.scenes());
        world.files().setDataFolder(LOWLIGHT_SOURCE_DATA);
        file = levelFile(level());
        ASSERT_FALSE(file.is_discarded());
        world.scenes().load(templates::kMainMenuScene);
        if (!testCase().fromMenu) {
            hub().loadTrainingLevel(level());
        }
    }

    game::InGameManager& hub() const { return hub_; }
    int level() const { return std::get<0>(GetParam()); }
    const Case& testCase() const { return std::get<1>(GetParam()); }

    void press(const Press& p) {
        engine::Input& input = world.input();
        if (p.what == "Escape" || p.what == "Pause") {
            input.setKey(p.what, true);
            keysDown.push_back(p.what);
        } else if (p.what == "MainMenu/Level") {
            input.queueUiAction({"MainMenu/Level " + std::to_string(level())});
        } else {
            input.queueUiAction({p.what});
        }
    }

    // One frame with the case's presses of that frame; the frames the level got built in
    // are noted.
    void frame(int n) {
        const bool builtBefore = built();
        world.beginFrame(kDt);
        for (const std::string& key : keysDown) {
            world.input().setKey(key, false);
        }
        keysDown.clear();
        for (const Press& p : testCase().presses) {
            if (p.frame == n) {
                press(p);
            }
        }
        world.simulate();
        world.endFrame();
        if (!builtBefore && built()) {
            builds.push_back(n);
        }
    }

    bool built() const {
        const level::MapMakerWFC* loader = hub().mapMakerWFC.get();
        return loader != nullptr && loader->mapLoaded;
    }

    // Everyone where the level file placed them: a member above his cell, a guard on his
    // point with his yaw.
    void expectEveryoneAsPlaced(const std::string& when) {
        const json& members = file["players"];
        ASSERT_EQ(hub().players.size(), std::min<size_t>(members.size(), 4)) << when;
        for (size_t i = 0; i < hub().players.size(); ++i) {
            const Vec3 at = hub().players[i]->transform().position();
            const json& cell = members[i];
            EXPECT_NEAR(at.x, cell[0].get<float>(), 1e-4f) << when << ": member " << i;
            EXPECT_NEAR(at.y, cell[1].get<float>() + kMemberDrop, 1e-4f)
                << when << ": member " << i;
            EXPECT_NEAR(at.z, cell[2].get<float>(), 1e-4f) << when << ": member " << i;
        }
        const json& guards = file.value("guards", json::array());
        ASSERT_EQ(hub().gards.size(), guards.size()) << when;
        for (size_t i = 0; i < guards.size(); ++i) {
            const engine::Transform& t = hub().gards[i]->transform();
            const json& g = guards[i];
            EXPECT_NEAR(t.position().x, g[0].get<float>(), 1e-4f) << when << ": guard " << i;
            EXPECT_NEAR(t.position().y, g[1].get<float>(), 1e-4f) << when << ": guard " << i;
            EXPECT_NEAR(t.position().z, g[2].get<float>(), 1e-4f) << when << ": guard " << i;
            EXPECT_LT(yawDistance(t.eulerAngles().y, g[3].get<float>()), 0.01f)
                << when << ": guard " << i;
        }
    }

    // Two seconds on: the members stand on their start cells' floors, alive, and no guard
    // has dropped out of the level.
    void expectNobodyFell() {
        const json& members = file["players"];
        for (size_t i = 0; i < hub().players.size(); ++i) {
            const characters::Player& member = *hub().players[i];
            const Vec3 at = member.transform().position();
            EXPECT_FALSE(member.isDead) << "member " << i;
            EXPECT_NEAR(at.x, members[i][0].get<float>(), 1e-3f) << "member " << i;
            EXPECT_NEAR(at.z, members[i][2].get<float>(), 1e-3f) << "member " << i;
            EXPECT_GT(at.y, members[i][1].get<float>() - 0.5f) << "member " << i;
        }
        const json& guards = file.value("guards", json::array());
        for (size_t i = 0; i < hub().gards.size(); ++i) {
            const Vec3 at = hub().gards[i]->transform().position();
            EXPECT_GT(at.y, guards[i][1].get<float>() - 0.5f) << "guard " << i;
            EXPECT_GT(std::fabs(at.x) + std::fabs(at.z), 1.0f) << "guard " << i << " at the origin";
        }
    }

    engine::World world;
    game::InGameManager& hub_ = *game::InGameManager::GetInstance(world);
    json file;
    std::vector<std::string> keysDown;
    std::vector<int> builds;
};

TEST_P(RetryOnLoadingFrames, EveryoneStandsWhereTheLevelPlacedThem) {
    const Case& c = testCase();
    int last = 0;
    for (const Press& p : c.presses) {
        last = std::max(last, p.frame);
    }
    // The pause panel, not the world's stillness: the tutorial page holds the level too,
    // until its Got it, pressed after the case's presses, lets the level run its two seconds.
    const auto pausePanelUp = [this] {
        return world.service<game::LevelHold>().holds(game::LevelHold::Reason::Pause);
    };
    for (int n = 0; n <= last + 120; ++n) {
        const bool pausedBefore = pausePanelUp();
        if (n == last + 1) {
            world.input().queueUiAction(
                {"Level/Tutorial/Level" + std::to_string(level()) + "/Close"});
        }
        frame(n);
        if (n == c.retryAt) {
            ASSERT_TRUE(pausedBefore) << "the retry in frame " << n << " finds no pause panel";
            EXPECT_FALSE(pausePanelUp()) << "the retry resumes";
            expectEveryoneAsPlaced("after the retry in frame " + std::to_string(n));
        }
    }
    EXPECT_EQ(builds, c.builds) << "the presses no longer land on the build frames";
    EXPECT_EQ(world.scenes().current(), templates::kLevelScene);
    EXPECT_FALSE(world.paused());
    expectNobodyFell();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, RetryOnLoadingFrames,
                         testing::Combine(testing::Values(0, 1, 5, 6), testing::ValuesIn(kCases)),
                         [](const testing::TestParamInfo<RetryOnLoadingFrames::ParamType>& param) {
                             return "Level" + std::to_string(std::get<0>(param.param)) + "_" +
                                    std::get<1>(param.param).name;
                         });

}  // namespace
