#pragma once
// A level scene cut down to its rules: a loader whose level has been built, the
// GameControler with plain stand-ins for its panels, music, tutorial pages and alert
// display, and two bare squad members, Black and White, standing nowhere in particular.
// The data folder is the game's own, so the music, the pickup sound and the outcome sounds
// find their clips.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "characters/Player.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"

namespace testing_support {

/// The loader of a level that has been built: it takes its place in the hub before its
/// first frame and reports the level loaded, without reading a level file.
class LoadedLevel : public level::MapMakerWFC {
protected:
    void start() override {
        game::InGameManager::GetInstance(world())->mapMakerWFC =
            engine::Handle<level::MapMakerWFC>(this);
        mapLoaded = true;
    }
};

class RulesLevel : public testing::Test {
protected:
    static constexpr int kTutorialPages = 4;

    void SetUp() override {
        world.files().setDataFolder(LOWLIGHT_SOURCE_DATA);
        loader = &world.createObject("Level").addComponent<LoadedLevel>();
        engine::GameObject& holder = world.createObject("GameControler");
        rules = &holder.addComponent<game::GameControler>();
        // Every panel starts shown, so hiding them is the rules' own doing.
        rules->missionCompleted = &world.createObject("missionCompleted");
        rules->missionFailed = &world.createObject("missionFailed");
        rules->retryDialog = &world.createObject("retryDialog");
        rules->loadingScreen = &world.createObject("loadingScreen");
        rules->alertTheme1 = &sound(holder, "alertTheme1", "audio/theme_alert.wav", true);
        rules->mainTheme = &sound(holder, "mainTheme", "audio/theme_main.wav", true);
        rules->pickupSound = &sound(holder, "pickupSound", "audio/pickup.wav", false);
        rules->missionCompletedSound =
            &sound(holder, "missionCompletedSound", "audio/mission_completed.wav", false);
        rules->missionFailedSound =
            &sound(holder, "missionFailedSound", "audio/mission_failed.wav", false);
        rules->alertText = &world.createObject("alertText").addComponent<engine::UiText>();
        rules->BlinkScreen = &world.createObject("BlinkScreen").addComponent<engine::UiImage>();
        engine::GameObject& pages = world.createObject("Tutorial");
        for (int i = 0; i < kTutorialPages; ++i) {
            world.createObject("Page" + std::to_string(i), &pages.transform());
        }
        rules->tutorialLevelTopLevel = &pages;
        black = &world.createObject("Black").addComponent<characters::Player>();
        white = &world.createObject("White").addComponent<characters::Player>();
        rules->mainTheme->play();  // the scene's music, under way when the level is built
        frames(1);
        ASSERT_TRUE(hub().gameStarted());
    }

    game::InGameManager& hub() { return *game::InGameManager::GetInstance(world); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.runFrame(kDt);
        }
    }
    /// Frames until at least `seconds` of engine fixed time have passed from now.
    void waitFixed(double seconds) {
        const double until = world.time().fixedTime() + seconds - 1e-9;
        while (world.time().fixedTime() < until) {
            world.runFrame(kDt);
        }
    }
    double fixedTime() const { return world.time().fixedTime(); }
    static bool shown(const engine::Handle<engine::GameObject>& o) { return o->activeSelf(); }

    engine::LogCapture log;
    engine::World world;
    LoadedLevel* loader = nullptr;
    game::GameControler* rules = nullptr;
    characters::Player* black = nullptr;
    characters::Player* white = nullptr;

private:
    engine::AudioSource& sound(engine::GameObject& holder, const char* name, const char* clip,
                               bool loop) {
        auto& s = world.createObject(name, &holder.transform()).addComponent<engine::AudioSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }
};

}  // namespace testing_support
