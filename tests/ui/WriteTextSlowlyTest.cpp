// The tip box: the level's tip typed under "Tip:" with the typing sound, kept a while,
// then hidden for good. Times are game time from the first GUI pass of the running level.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestWorld.h"
#include "engine/AudioSource.h"
#include "engine/UiText.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"
#include "ui/writeTextSlowly.h"

namespace {

using testing_support::kDt;

/// A tip box on a level that starts when asked. The loader is disabled so it never reads
/// a file; it carries the tip. The typing sound is the game's own clip, looped as the
/// level scene loops it.
class TipBox : public testing::Test {
protected:
    void SetUp() override {
        world.files().setDataFolder(LOWLIGHT_SOURCE_DATA);
        loader = &world.createObject("Loader").addComponent<level::MapMakerWFC>();
        loader->setEnabled(false);
        game::InGameManager::GetInstance(world)->mapMakerWFC = loader;

        engine::GameObject& box = world.createObject("Tip");
        text = &box.addComponent<engine::UiText>();
        sound = &box.addComponent<engine::AudioSource>();
        sound->clip = "audio/typing.wav";
        sound->loop = true;
        tip = &box.addComponent<ui::writeTextSlowly>();
        tip->text = text;
        tip->writeSound = sound;
    }

    /// Starts the level with `tipText` and runs its first frame: time 0 of the tip.
    void startWith(const std::string& tipText) {
        loader->currentTipsMsg = tipText;
        loader->mapLoaded = true;
        world.runFrame(kDt);
    }
    /// Runs on to `seconds` after the level's first frame.
    void at(double seconds) {
        const auto target = static_cast<long>(std::lround(seconds / kDt));
        for (; elapsed_ < target; ++elapsed_) {
            world.runFrame(kDt);
        }
    }
    bool visible() const { return text->enabled(); }

    engine::World world;
    level::MapMakerWFC* loader = nullptr;
    engine::UiText* text = nullptr;
    engine::AudioSource* sound = nullptr;
    ui::writeTextSlowly* tip = nullptr;

private:
    long elapsed_ = 0;
};

TEST_F(TipBox, WaitsUnderItsHeadingUntilTheLevelRuns) {
    for (int i = 0; i < 30; ++i) {
        world.runFrame(kDt);
    }
    EXPECT_EQ(text->text, "Tip:\n");
    EXPECT_FALSE(tip->textLoaded);
    EXPECT_FALSE(tip->trigguered);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_TRUE(visible());
}

TEST_F(TipBox, TypesThirtyCharactersInThreeSecondsAndHidesFourSecondsLater) {
    const std::string tipText = "Sneak past the guard unseen!!.";
    ASSERT_EQ(tipText.size(), 30u);
    startWith(tipText);
    EXPECT_EQ(text->text, "Tip:\nS");
    EXPECT_TRUE(sound->isPlaying());

    at(1.05);
    EXPECT_EQ(text->text, "Tip:\n" + tipText.substr(0, 11));

    at(2.95);
    EXPECT_EQ(text->text, "Tip:\n" + tipText);
    EXPECT_FALSE(tip->doneWriting);
    EXPECT_TRUE(sound->isPlaying()) << "still typing";

    at(3.05);
    EXPECT_TRUE(tip->doneWriting);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_TRUE(visible());

    at(6.95);
    EXPECT_TRUE(visible());
    EXPECT_EQ(text->text, "Tip:\n" + tipText);

    at(7.05);
    EXPECT_FALSE(visible());
    EXPECT_TRUE(tip->done);
    EXPECT_TRUE(tip->fullText.empty());

    at(12.0);
    EXPECT_FALSE(visible()) << "hidden for good";
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(TipBox, AnEmptyTipShowsTheHeadingForTheFinalDelay) {
    startWith("");
    EXPECT_TRUE(tip->doneWriting);
    at(0.05);
    EXPECT_FALSE(sound->isPlaying());
    at(3.95);
    EXPECT_EQ(text->text, "Tip:\n");
    EXPECT_TRUE(visible());
    at(4.05);
    EXPECT_FALSE(visible());
}

TEST_F(TipBox, TypesALetterOfSeveralBytesWhole) {
    startWith("n\xC3\xA9!");  // "né!"
    EXPECT_EQ(text->text, "Tip:\nn");
    at(0.1);
    EXPECT_EQ(text->text, "Tip:\nn\xC3\xA9");
    at(0.2);
    EXPECT_EQ(text->text, "Tip:\nn\xC3\xA9!");
    at(0.35);
    EXPECT_TRUE(tip->doneWriting) << "three letters, three delays";
}

}  // namespace
