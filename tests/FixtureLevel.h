#pragma once
// The whole game on a fixture level: the level files of one folder under tests/fixtures,
// with the game's audio, in a data folder of the test's own, played through the real
// scenes; and the frame's trace line, which scenario tests read as a player's record.

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "TestWorld.h"
#include "engine/Input.h"
#include "engine/UiTrace.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "templates/GameScenes.h"

namespace testing_support {

/// Copies every level file of tests/fixtures/`fixture` into `data`, links the game's audio
/// there, gives `world` the game's scenes on that folder and asks for training level
/// `level`, as its menu button would.
inline void loadFixtureLevel(engine::World& world, const TempDir& data, const char* fixture,
                             int level = 0) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& file :
         fs::directory_iterator(fs::path(LOWLIGHT_TEST_FIXTURES) / fixture)) {
        fs::copy_file(file.path(), data.path() / file.path().filename());
    }
    fs::create_directory_symlink(fs::path(LOWLIGHT_SOURCE_DATA) / "audio", data.path() / "audio");
    templates::registerGameScenes(world.scenes());
    world.files().setDataFolder(data.path());
    game::InGameManager::GetInstance(world)->loadTrainingLevel(level);
}

/// Closes the training level's tutorial page as its Got it button does, between two frames,
/// so the level runs on from the frame it was built in as if no page had held it. A test of
/// the level's play calls it once the game has started; a test of the page does not.
inline void closeTutorialPage(engine::World& world) {
    if (game::GameControler* rules = game::InGameManager::GetInstance(world)->gameControler.get()) {
        rules->onCloseTutorial();
    }
}

/// loadFixtureLevel, then frames until the level's game has started, its tutorial page
/// closed unless `keepPage`; false when it has not started within `frames` frames.
inline bool startFixtureLevel(engine::World& world, const TempDir& data, const char* fixture,
                              int level = 0, int frames = 10, bool keepPage = false) {
    loadFixtureLevel(world, data, fixture, level);
    for (int i = 0; i < frames && !game::InGameManager::GetInstance(world)->gameStarted(); ++i) {
        world.runFrame(kDt);
    }
    if (!keepPage) {
        closeTutorialPage(world);
    }
    return game::InGameManager::GetInstance(world)->gameStarted();
}

/// What the frame's trace line holds.
inline nlohmann::ordered_json traceLine(engine::World& world) {
    nlohmann::ordered_json line;
    world.trace().writeInto(line);
    return line;
}

/// The frame's line as a run's --trace writes it: the world's time, scene and pause, the
/// components' fields, and the texts on the screen.
inline nlohmann::ordered_json fullTraceLine(engine::World& world) {
    nlohmann::ordered_json line;
    line["frame"] = world.time().frame();
    line["time"] = world.time().frameTime();
    line["fixedTime"] = world.time().fixedTime();
    line["scene"] = world.scenes().current();
    line["paused"] = world.paused();
    world.trace().writeInto(line);
    line["texts"] = engine::visibleUiTexts(world);
    return line;
}

/// One frame whose input `write` sets after the frame's edges were reset, as a player's
/// devices would; the frame's trace line.
inline nlohmann::ordered_json frameWithInput(engine::World& world,
                                             const std::function<void(engine::Input&)>& write) {
    world.beginFrame(kDt);
    write(world.input());
    world.simulate();
    world.endFrame();
    return traceLine(world);
}

}  // namespace testing_support
