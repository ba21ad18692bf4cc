// Playing the campaign through: the won panel's Next level starts the next training level
// as its menu button would (after the last one it leads back to the menu), and every level
// won joins the levels won in the player's settings file, which the menu marks on the level
// buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "characters/Player.h"
#include "engine/Files.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/EndGoal.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "game/Settings.h"
#include "game/SettingsStore.h"
#include "level/MapMakerWFC.h"
#include "templates/GameScenes.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using testing_support::kDt;

constexpr const char* kNextLevel = "Level/RetryDialog/NextLevel";

// Seven copies of the goal fixture's level 0 (one member, a goal area ahead, no objective),
// each with a tip naming its number, so the level that was loaded shows which file it is.
class LevelProgress : public testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(fs::path(LOWLIGHT_TEST_FIXTURES) / "goal" / "training0.txt");
        nlohmann::json level = nlohmann::json::parse(in);
        for (int i = 0; i < 7; ++i) {
            level["tips"] = "Tip of level " + std::to_string(i);
            std::ofstream(data.path() / ("training" + std::to_string(i) + ".txt")) << level.dump();
        }
        fs::create_directory_symlink(fs::path(LOWLIGHT_SOURCE_DATA) / "audio",
                                     data.path() / "audio");
        templates::registerGameScenes(world.scenes());
        world.files().setDataFolder(data.path());
        world.service<game::SettingsStore>().keepIn(settingsFile());
    }

    game::InGameManager& hub() { return *game::InGameManager::GetInstance(world); }
    fs::path settingsFile() const { return home.path() / "lowlight" / "settings.json"; }

    // Frames until training level `n` has started (its page closed as Got it does).
    void awaitLevel(int n) {
        for (int i = 0; i < 20 && !hub().gameStarted(); ++i) {
            world.runFrame(kDt);
        }
        ASSERT_TRUE(hub().gameStarted());
        ASSERT_EQ(hub().mapMakerWFC->currentTipsMsg, "Tip of level " + std::to_string(n));
        testing_support::closeTutorialPage(world);
        world.runFrame(kDt);  // the goal area registers before its first frame
    }
    // The member set down in the goal area; frames until the won panel is up.
    ordered_json win() {
        const game::EndGoal& goal = *hub().endGoals.at(0);
        hub().players.at(0)->transform().setPosition(goal.transform().position() +
                                                     engine::Vec3(0.0f, 0.2f, 0.0f));
        ordered_json line = ordered_json::object();
        for (int i = 0; i < 60 && line.value("levelDone", false) != true; ++i) {
            world.runFrame(kDt);
            line = testing_support::fullTraceLine(world);
        }
        EXPECT_EQ(line["panels"]["missionCompleted"], true);
        return line;
    }
    void press(const std::string& path) {
        world.input().queueUiAction({path});
        world.runFrame(kDt);
    }
    std::vector<int> levelsWonInFile() const {
        std::string why;
        const auto text = engine::Files::readText(settingsFile(), &why, 1 << 16);
        EXPECT_TRUE(text) << why;
        game::Settings s;
        std::vector<std::string> problems;
        EXPECT_TRUE(game::readSettings(text.value_or(""), s, problems));
        EXPECT_TRUE(problems.empty());
        return s.levelsWon;
    }

    testing_support::TempDir data{"progress-data"};
    testing_support::TempDir home{"progress-home"};
    engine::World world;
};

TEST_F(LevelProgress, NextLevelStartsTheNextLevelWithOnlyItsOwnSquad) {
    hub().loadTrainingLevel(4);
    awaitLevel(4);
    const ordered_json won = win();
    EXPECT_EQ(won["texts"][kNextLevel], "Next level");
    press(kNextLevel);
    awaitLevel(5);
    EXPECT_EQ(world.scenes().current(), templates::kLevelScene);
    EXPECT_EQ(hub().trainingLevelIndex, 5);
    EXPECT_TRUE(hub().isTrainingLevel);
    EXPECT_EQ(hub().allPlayerCount(), 1) << "the last level's member is not carried over";
    EXPECT_FALSE(hub().levelDone);
    // And it is played as any level: won in its turn.
    win();
    EXPECT_EQ(levelsWonInFile(), (std::vector<int>{4, 5}));
}

TEST_F(LevelProgress, AfterTheLastLevelTheButtonLeadsBackToTheMenu) {
    hub().loadTrainingLevel(6);
    awaitLevel(6);
    const ordered_json won = win();
    EXPECT_EQ(won["texts"][kNextLevel], "Back to menu");
    press(kNextLevel);
    world.runFrame(kDt);
    EXPECT_EQ(world.scenes().current(), templates::kMainMenuScene);
    EXPECT_FALSE(hub().isTrainingLevel);
    EXPECT_EQ(hub().allPlayerCount(), 0);
}

TEST_F(LevelProgress, AFailedLevelOffersNoWayOnAndKeepsNothing) {
    hub().loadTrainingLevel(3);
    awaitLevel(3);
    hub().players.at(0)->isDead = true;
    world.runFrame(kDt);
    const ordered_json failed = testing_support::fullTraceLine(world);
    ASSERT_EQ(failed["panels"]["missionFailed"], true);
    EXPECT_EQ(failed["texts"]["Level/RetryDialog/Retry"], "Retry");
    EXPECT_FALSE(failed["texts"].contains(kNextLevel));
    EXPECT_FALSE(fs::exists(settingsFile()));
}

TEST_F(LevelProgress, AWonLevelIsKeptInTheFileAndMarkedOnItsMenuButton) {
    world.scenes().load(templates::kMainMenuScene);
    world.runFrame(kDt);
    world.runFrame(kDt);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(testing_support::fullTraceLine(world)["texts"].contains(
            "MainMenu/Level " + std::to_string(i) + "/Won/Text"))
            << "nothing won yet: level " << i;
    }
    press("MainMenu/Level 2");
    awaitLevel(2);
    EXPECT_FALSE(fs::exists(settingsFile())) << "nothing to keep before the win";
    win();
    EXPECT_EQ(levelsWonInFile(), std::vector<int>{2});
    // Won again after a retry: still once in the list.
    press("Level/RetryDialog/Retry");
    world.runFrame(kDt);
    win();
    EXPECT_EQ(levelsWonInFile(), std::vector<int>{2});

    press("Level/RetryDialog/Exit");
    world.runFrame(kDt);
    const ordered_json menu = testing_support::fullTraceLine(world);
    ASSERT_EQ(menu["scene"], templates::kMainMenuScene);
    for (int i = 0; i < 7; ++i) {
        const std::string mark = "MainMenu/Level " + std::to_string(i) + "/Won/Text";
        if (i == 2) {
            EXPECT_EQ(menu["texts"][mark], "Won");
        } else {
            EXPECT_FALSE(menu["texts"].contains(mark)) << mark;
        }
    }
}

// The list read at the start marks the buttons as well.
TEST(LevelProgressFile, TheMenuMarksTheLevelsWonThatTheSettingsHold) {
    engine::World world;
    templates::registerGameScenes(world.scenes());
    game::Settings read;
    read.levelsWon = {0, 3, 6};
    world.service<game::SettingsStore>().start(read);
    world.scenes().load(templates::kMainMenuScene);
    world.runFrame(kDt);
    world.runFrame(kDt);
    for (int i = 0; i < 7; ++i) {
        const engine::GameObject* mark = world.find("MainMenu/Level " + std::to_string(i) + "/Won");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->activeInHierarchy(), i == 0 || i == 3 || i == 6) << "level " << i;
    }
}

}  // namespace
