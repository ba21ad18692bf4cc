// The Options panel as a player meets it: opened from the menu and from the pause panel,
// each control changing the player's settings, and the colour marks they switch on.

#include <gtest/gtest.h>

#include <fstream>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "engine/AudioMix.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/ColourMark.h"
#include "game/SettingsStore.h"
#include "guards/EvilGard.h"
#include "mechanisms/LaserGateOpener.h"
#include "templates/GameScenes.h"
#include "ui/OptionsMenu.h"

namespace {

using testing_support::kDt;
using testing_support::TempDir;

void press(engine::World& world, const std::string& path) {
    engine::UiAction action;
    action.path = path;
    world.input().queueUiAction(action);
    world.runFrame(kDt);
}

TEST(OptionsMenu, TheMenuOpensItAndEachControlChangesTheSettings) {
    TempDir dir("options");
    engine::World world;
    auto& store = world.service<game::SettingsStore>();
    store.keepIn(dir.path() / "settings.json");
    templates::registerGameScenes(world.scenes());
    world.scenes().load(templates::kMainMenuScene);
    world.runFrame(kDt);
    engine::GameObject* panel = world.find("MainMenu/OptionsPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    press(world, "MainMenu/Options");
    EXPECT_TRUE(panel->activeSelf());

    press(world, "MainMenu/OptionsPanel/Panel/TextLarge");
    EXPECT_EQ(store.current().textSize, 2);
    press(world, "MainMenu/OptionsPanel/Panel/TextSmall");
    EXPECT_EQ(store.current().textSize, 0);
    press(world, "MainMenu/OptionsPanel/Panel/ColourMarks");
    EXPECT_TRUE(store.current().colourMarks);
    EXPECT_EQ(world.find("MainMenu/OptionsPanel/Panel/ColourMarks")
                  ->getComponent<engine::UiButton>()
                  ->label,
              "Colour marks: On");
    press(world, "MainMenu/OptionsPanel/Panel/Fullscreen");
    EXPECT_TRUE(store.current().fullscreen);
    engine::UiAction slide;
    slide.path = "MainMenu/OptionsPanel/Panel/MusicVolume";
    slide.isSlider = true;
    slide.value = 0.3f;
    world.input().queueUiAction(slide);
    world.runFrame(kDt);
    EXPECT_FLOAT_EQ(store.current().musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(world.service<engine::AudioMix>().gain(engine::AudioGroup::Music), 0.3f);

    // Every change is in the player's file at once.
    game::Settings kept;
    std::vector<std::string> problems;
    const auto text = engine::Files::readText(dir.path() / "settings.json");
    ASSERT_TRUE(text.has_value());
    ASSERT_TRUE(game::readSettings(*text, kept, problems));
    EXPECT_EQ(kept, store.current());

    press(world, "MainMenu/OptionsPanel/Panel/Controls");
    EXPECT_TRUE(world.find("MainMenu/OptionsPanel/ControlsPage")->activeSelf());
    press(world, "MainMenu/OptionsPanel/ControlsPage/Back");
    EXPECT_FALSE(world.find("MainMenu/OptionsPanel/ControlsPage")->activeSelf());
    press(world, "MainMenu/OptionsPanel/Panel/Back");
    EXPECT_FALSE(panel->activeSelf());
}

char markOf(engine::World& world, bool guard) {
    for (auto* mark : world.findComponents<game::ColourMark>()) {
        const bool isGuard = mark->getComponent<guards::EvilGard>() != nullptr;
        if (isGuard == guard) {
            return mark->shownLetter();
        }
    }
    return '-';
}

// The fixture's guard and gate are blue: with the marks on, a B stands over each; a game
// without them builds nothing for them at all.
TEST(OptionsMenu, ColourMarksNameTheColourOfEachGuardAndGateWhileTheyAreOn) {
    TempDir data("marks");
    engine::World world;
    ASSERT_TRUE(testing_support::startFixtureLevel(world, data, "gate"));
    world.runFrame(kDt);
    const std::size_t objects = world.objectCount();
    EXPECT_EQ(markOf(world, true), 0);
    EXPECT_EQ(markOf(world, false), 0);

    // Switched on from the pause panel's Options: the letters show while still paused.
    press(world, "Level/Pause");
    press(world, "Level/PausePanel/Panel/Options");
    press(world, "Level/OptionsPanel/Panel/ColourMarks");
    EXPECT_EQ(markOf(world, true), 'B');
    EXPECT_EQ(markOf(world, false), 'B');
    EXPECT_GT(world.objectCount(), objects);

    // Resuming closes the panel; switched off, the letters go.
    press(world, "Level/PausePanel/Panel/Resume");
    EXPECT_FALSE(world.find("Level/OptionsPanel")->activeSelf());
    game::Settings off = world.service<game::SettingsStore>().current();
    off.colourMarks = false;
    world.service<game::SettingsStore>().change(off);
    world.runFrame(kDt);
    EXPECT_EQ(markOf(world, true), 0);
    EXPECT_EQ(markOf(world, false), 0);
}

}  // namespace
