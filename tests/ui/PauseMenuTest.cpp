// Pausing a level: Escape or the pause key freezes the level under the pause panel while
// the GUI pass runs on, the sounds hold, and Escape, Resume or Retry take it up again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/SquadFixture.h"
#include "engine/AudioSource.h"
#include "engine/Ui.h"
#include "ui/PauseMenu.h"

namespace {

using testing_support::HookRecorder;

// Each test starts from a squad level with one pause menu, its panel and a recorder that writes
// the GUI hooks it receives into a list. The tests drive the menu through key presses spread over
// frames or by calling its handlers directly, then compare the world's pause flag, clocks, scene
// index, sounds and member positions before and after. The menu is held as a plain pointer into
// the world, while the recorder writes through a pointer to the fixture's own list, so teardown
// has to cut that link first.
class Pausing : public testing_support::SquadLevel {
protected:
    void SetUp() override {
        SquadLevel::SetUp();
        // The level's own menu when its scene has one; else one wired here the same way.
        const std::vector<ui::PauseMenu*> menus = world.findComponents<ui::PauseMenu>(true);
        menu = menus.empty() ? &world.createObject("Pause").addComponent<ui::PauseMenu>()
                             : menus.front();
        // A panel is supplied only where the menu has none, since panelShown() reads through this
        // handle without a check.
        if (!menu->pausePanel) {
            menu->pausePanel = engine::Handle<engine::GameObject>(&world.createObject("Panel"));
        }
        recorder = engine::Handle<HookRecorder>(
            &world.createObject("gui").addComponent<HookRecorder>("gui", &events));
        frames(1);
    }
    // The list goes before the level's world does, which still sends onDestroy.
    void TearDown() override {
        if (recorder) {
            recorder->events = nullptr;
        }
    }

    // Presses `key` in one frame and lets it go in the next.
    void press(const char* key) {
        // Press and release need separate frames, so that the same key can go down again on the
        // next call. Each call therefore moves the world on by two frames.
        frameWith([key](engine::Input& in) { in.setKey(key, true); });
        frameWith([key](engine::Input& in) { in.setKey(key, false); });
    }
    int guiPasses() const {
        int n = 0;
        for (const std::string& e : events) {
            // rfind with position 0 matches only at the start of the entry, so this counts entries
            // that begin with the prefix and skips those that merely contain it.
            n += e.rfind("gui:gui@", 0) == 0 ? 1 : 0;
        }
        return n;
    }
    bool panelShown() const { return menu->pausePanel->activeSelf(); }

    std::vector<std::string> events;
    engine::Handle<HookRecorder> recorder;
    ui::PauseMenu* menu = nullptr;
};

TEST_F(Pausing, EscapeFreezesTheLevelUnderThePanelAndEscapeOrResumeTakesItUpAgain) {
    world.input().setAxis("Horizontal", 1.0f);  // the member walks all along
    frames(5);
    ASSERT_FALSE(world.paused());
    EXPECT_FALSE(panelShown());

    for (const char* key : {"Escape", "Pause"}) {
        SCOPED_TRACE(key);
        press(key);
        ASSERT_TRUE(world.paused());
        EXPECT_TRUE(panelShown());
        const engine::Vec3 at = member(0).transform().position();
        const double time = world.time().frameTime();
        const double fixedTime = world.time().fixedTime();
        // Taken after press() has run its release frame too, so the 30 frames that follow must add
        // exactly 30 passes, one per frame.
        const int passes = guiPasses();
        frames(30);
        EXPECT_EQ(member(0).transform().position(), at) << "nothing moves";
        EXPECT_EQ(world.time().frameTime(), time);
        EXPECT_EQ(world.time().fixedTime(), fixedTime);
        EXPECT_EQ(guiPasses(), passes + 30) << "the GUI pass still runs";
        EXPECT_TRUE(panelShown());

        press(key);
        EXPECT_FALSE(world.paused());
        EXPECT_FALSE(panelShown());
        frames(10);
        // The axis is still held from the start of the test, so ten frames are enough to carry the
        // member off the spot where it was frozen.
        EXPECT_GT(glm::distance(member(0).transform().position(), at), 0.1f);
    }

    press("Escape");
    ASSERT_TRUE(world.paused());
    menu->resume();  // the Resume button's handler
    frames(1);
    EXPECT_FALSE(world.paused());
    EXPECT_FALSE(panelShown());
    // Scene 1 is the level itself; leaving for the menu would give 0.
    EXPECT_EQ(world.scenes().current(), 1);
}

TEST_F(Pausing, WhilePausedKeysPressNoButtonAndAPauseButtonToggledByItsKeyTogglesOnce) {
    auto& canvas = world.createObject("Keys");
    canvas.addComponent<engine::UiCanvas>();
    int climbs = 0;
    auto& climb = world.createObject("Climb", &canvas.transform()).addComponent<engine::UiButton>();
    climb.shortcut = "E";
    climb.onClick = [&climbs] { ++climbs; };
    // A pause button that takes the pause key itself: the key must not also toggle back.
    auto& pause = world.createObject("Pause", &canvas.transform()).addComponent<engine::UiButton>();
    pause.bind(*menu, "Pause");
    pause.shortcut = "Pause";
    frames(1);

    press("E");
    ASSERT_EQ(climbs, 1);
    // The menu and the button both see this key. If each acted on it, the level would pause and
    // resume within one press and end up running.
    press("Pause");
    EXPECT_TRUE(world.paused()) << "the button paused; the key did not resume at once";
    press("E");
    EXPECT_EQ(climbs, 1) << "the controls under the pause panel hold still";
    press("Escape");
    EXPECT_FALSE(world.paused());
    press("E");
    // Exactly 2: the press made during the pause was dropped, not saved up for the resume.
    EXPECT_EQ(climbs, 2);
}

TEST_F(Pausing, SoundsThatPlayedHoldWhilePausedAndThoseTheGameHadPausedStaySo) {
    auto& music = world.createObject("music").addComponent<engine::AudioSource>();
    music.clip = "audio/theme_main.wav";
    music.loop = true;
    auto& underAlert = world.createObject("underAlert").addComponent<engine::AudioSource>();
    underAlert.clip = "audio/theme_alert.wav";
    underAlert.loop = true;
    frames(1);
    music.play();
    underAlert.play();
    // Paused before the menu steps in, so the resume has to tell this source from the music, which
    // it held itself.
    underAlert.pause();  // as the main theme is while the alert theme plays
    ASSERT_TRUE(music.isPlaying());

    press("Escape");
    ASSERT_TRUE(world.paused());
    EXPECT_FALSE(music.isPlaying());
    frames(5);
    press("Escape");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(underAlert.isPlaying());
}

TEST_F(Pausing, NotBeforeTheLevelHasStartedNorOnceItIsWonButAFailedOneCan) {
    hub().levelDone = true;  // won
    press("Escape");
    EXPECT_FALSE(world.paused());
    // Calling the handler directly skips the key, which shows that pause() itself refuses once the
    // level is won.
    menu->pause();
    EXPECT_FALSE(world.paused());
    EXPECT_FALSE(panelShown());

    hub().levelDone = false;
    for (int i = 0; i < hub().allPlayerCount(); ++i) {
        member(i).isDead = true;
    }
    frames(2);
    ASSERT_TRUE(hub().AllPlayersDied());
    press("Escape");
    EXPECT_TRUE(world.paused()) << "a failed level can be paused";
}

// Uses a bare world, because the fixture's level would already have started.
TEST(PausingBeforeStart, AMenuInALevelNotYetBuiltDoesNotPause) {
    engine::World world;
    auto& menu = world.createObject("Pause").addComponent<ui::PauseMenu>();
    menu.pausePanel = engine::Handle<engine::GameObject>(&world.createObject("Panel"));
    world.runFrame(testing_support::kDt);
    ASSERT_FALSE(game::InGameManager::GetInstance(world)->gameStarted());
    // The frame is run in parts so that the key goes down after the frame begins and before it is
    // simulated.
    world.beginFrame(testing_support::kDt);
    world.input().setKey("Escape", true);
    world.simulate();
    world.endFrame();
    EXPECT_FALSE(world.paused());
    EXPECT_FALSE(menu.pausePanel->activeSelf());
}

TEST_F(Pausing, RetryFromThePausePanelResumesAndStartsTheAttemptAgain) {
    // Values a fresh attempt would not have, so the checks at the end can only pass if the retry
    // resets them.
    rules().guardsKilled = 2;
    rules().alertedOnce = true;
    press("Escape");
    ASSERT_TRUE(world.paused());
    menu->retry();
    EXPECT_FALSE(world.paused());
    // retry() resumes at once but only raises this flag; the counters are checked after the next
    // frame.
    EXPECT_TRUE(rules().retryGameTrigguer);
    frames(1);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(rules().guardsKilled, 0);
    EXPECT_FALSE(rules().alertedOnce);
}

TEST_F(Pausing, BackToMenuResumesAndLeavesTheLevel) {
    press("Escape");
    ASSERT_TRUE(world.paused());
    menu->backToMenu();
    EXPECT_FALSE(world.paused());
    frames(1);
    // The pause is lifted inside the call, while the scene change is checked a frame later. The
    // menu scene must not start out paused.
    EXPECT_EQ(world.scenes().current(), 0);
    EXPECT_FALSE(world.paused());
}

}  // namespace
