// The main menu's level select: each of the seven level buttons starts the training level of
// its own number, read from that level's own file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"
#include "templates/GameScenes.h"

namespace {

namespace fs = std::filesystem;
using testing_support::kDt;

// Seven copies of a small fixture level, each with a tip that names its number, so the
// level that was loaded shows which file it came from.
void writeLevels(const fs::path& folder) {
    std::ifstream in(fs::path(LOWLIGHT_TEST_FIXTURES) / "goal" / "training0.txt");
    nlohmann::json level = nlohmann::json::parse(in);
    for (int i = 0; i < 7; ++i) {
        level["tips"] = "Tip of level " + std::to_string(i);
        std::ofstream(folder / ("training" + std::to_string(i) + ".txt")) << level.dump();
    }
    fs::create_directory_symlink(fs::path(LOWLIGHT_SOURCE_DATA) / "audio", folder / "audio");
}

TEST(LevelSelect, EachLevelButtonStartsTheLevelOfItsNumber) {
    testing_support::TempDir data{"level-select"};
    writeLevels(data.path());
    for (int n = 0; n < 7; ++n) {
        SCOPED_TRACE("MainMenu/Level " + std::to_string(n));
        engine::World world;
        templates::registerGameScenes(world.scenes());
        world.files().setDataFolder(data.path());
        world.scenes().load(templates::kMainMenuScene);
        world.runFrame(kDt);
        game::InGameManager& hub = *game::InGameManager::GetInstance(world);
        ASSERT_FALSE(hub.gameStarted());

        world.input().queueUiAction({"MainMenu/Level " + std::to_string(n)});
        for (int i = 0; i < 20 && !hub.gameStarted(); ++i) {
            world.runFrame(kDt);
        }
        ASSERT_TRUE(hub.gameStarted());
        const nlohmann::ordered_json line = testing_support::traceLine(world);
        EXPECT_EQ(line.at("level"), n);
        ASSERT_TRUE(hub.mapMakerWFC);
        EXPECT_EQ(hub.mapMakerWFC->currentTipsMsg, "Tip of level " + std::to_string(n));
    }
}

}  // namespace
