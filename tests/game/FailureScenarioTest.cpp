// What the player is told, in the whole game on fixture levels: a camera's alert in a level
// that asks never to be detected brings the retry dialog up over the running level with its
// line and Play on; Play on puts it away while the level runs on, and only a new failure
// (a kill, a member lost) brings it back; a green guard who sees and then shoots the only
// member is named on the dialog and then under the failed panel's headline; so is a camera
// mark the member walks onto.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "characters/Player.h"
#include "characters/WeaponType.h"
#include "engine/Input.h"
#include "engine/UiImage.h"
#include "engine/UiTrace.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"

namespace {

using nlohmann::ordered_json;

constexpr const char* kDialogLine = "Level/RetryDialog/Failure/Text";
constexpr const char* kPlayOn = "Level/RetryDialog/Failure/PlayOn";
constexpr const char* kStatus = "Level/Status";
constexpr const char* kSeenByTheCamera = "Seen by the camera: never be detected has failed";

class Failures : public testing::Test {
protected:
    // Level 0: the camera's room, Black walking into its cone along +x, White standing out
    // of it; reach the goal, never be detected, kill no one, at least 2 in the goal.
    // Level 1: Black 8 units before a green guard; never be detected.
    // Level 2: Black two cells before a laser camera mark on his way along +x; never be
    // detected.
    void load(int level) {
        ASSERT_TRUE(testing_support::startFixtureLevel(world, data, "failures", level));
        line = frame();
    }

    ordered_json frame(float forward = 0.0f, const char* press = nullptr) {
        return testing_support::frameWithInput(world, [&](engine::Input& in) {
            in.setAxis("Vertical", forward);
            if (press != nullptr) {
                in.queueUiAction({press});
            }
        });
    }

    template <class Done>
    void until(float forward, Done done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) {
            line = frame(forward);
        }
    }

    // The text at `path` as the last frame showed it; empty when it showed none there.
    std::string text(const char* path) const {
        const ordered_json texts = engine::visibleUiTexts(world);
        return texts.contains(path) ? texts.at(path).get<std::string>() : "";
    }
    bool dialogUp() const { return line.at("panels").at("retryDialog").get<bool>(); }
    float memberX() const { return line.at("players").at(0).at("position").at(0).get<float>(); }
    engine::Vec4 mark(const char* row) {
        const std::string path = std::string("Level/Objectives/Border/") + row + "/CheckMark";
        return world.find(path)->getComponent<engine::UiImage>()->color;
    }
    game::InGameManager& hub() { return *game::InGameManager::GetInstance(world); }

    testing_support::TempDir data{"failures"};
    engine::World world;
    ordered_json line;
};

const engine::Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

TEST_F(Failures, ACameraAlertBringsTheDialogOverTheRunningLevelAndPlayOnPutsItAway) {
    load(0);
    for (int i = 0; i < 11; ++i) {
        line = frame();
    }
    EXPECT_EQ(text("Level/Objectives/Border/AtLeastPlayerSurvive/Text"),
              "At least 2 player survive \u2014 0/2 in the goal");
    EXPECT_EQ(mark("NoDetection"), kGreen);
    EXPECT_FALSE(dialogUp());

    until(
        1.0f, [&] { return line.at("alertedOnce") == true; }, 600);
    ASSERT_EQ(line.at("alertedOnce"), true) << "never seen, walked to x " << memberX();
    EXPECT_EQ(line.at("failedObjectives"), ordered_json::array({2}));
    EXPECT_EQ(line.at("alertCause"), "the camera");
    EXPECT_TRUE(dialogUp()) << "in the frame the objective failed";
    EXPECT_EQ(line.at("panels").at("missionFailed"), false);
    EXPECT_EQ(text(kDialogLine), kSeenByTheCamera);
    EXPECT_EQ(text(kPlayOn), "Play on");
    EXPECT_EQ(text(kStatus), kSeenByTheCamera);
    for (int i = 0; i < 11; ++i) {
        line = frame();
    }
    EXPECT_EQ(mark("NoDetection"), kRed) << "at the panel's next refresh";

    // Play on: the dialog goes, the line stays on the HUD, and the member walks on in the
    // camera's beam without bringing the dialog back.
    line = frame(0.0f, kPlayOn);
    EXPECT_FALSE(dialogUp());
    EXPECT_EQ(text(kStatus), kSeenByTheCamera);
    const float stoodAt = memberX();
    const double time = world.time().fixedTime();
    for (int i = 0; i < 30; ++i) {
        line = frame(1.0f);
        ASSERT_FALSE(dialogUp()) << "frame " << i << " after Play on";
    }
    EXPECT_GT(memberX(), stoodAt + 0.5f) << "the level runs on under no dialog";
    EXPECT_GT(world.time().fixedTime(), time + 0.4) << "not paused";

    // A kill, then a member lost: each a new failure, each bringing the dialog back once.
    hub().allEvilGard().at(1)->takeAshot(characters::WeaponType::Rifle);
    line = frame();
    EXPECT_TRUE(dialogUp());
    EXPECT_EQ(text(kDialogLine), "A guard was killed: kill no one has failed");
    line = frame(0.0f, kPlayOn);
    EXPECT_FALSE(dialogUp());
    hub().allPlayer().at(1)->recieveBullet();
    line = frame();
    EXPECT_TRUE(dialogUp());
    EXPECT_EQ(text(kDialogLine), "Only 1 member left: at least 2 in the goal has failed");
    EXPECT_EQ(line.at("failedObjectives"), ordered_json::array({2, 4, 5}));
    EXPECT_EQ(text(kStatus), std::string(kSeenByTheCamera) +
                                 "\nA guard was killed: kill no one has failed"
                                 "\nOnly 1 member left: at least 2 in the goal has failed");
    EXPECT_EQ(line.at("deathCause"), "White was shot");

    // Retry from the dialog: a new attempt has nothing to tell.
    line = frame(0.0f, "Level/RetryDialog/Retry");
    line = frame();
    EXPECT_FALSE(dialogUp());
    EXPECT_EQ(line.at("failedObjectives"), ordered_json::array());
    EXPECT_TRUE(line.at("alertCause").is_null());
    EXPECT_TRUE(line.at("deathCause").is_null());
    EXPECT_EQ(text(kStatus), "");
}

TEST_F(Failures, AGreenGuardIsNamedForTheAlertAndThenForTheShotUnderTheFailedHeadline) {
    load(1);
    until(
        1.0f, [&] { return line.at("alertedOnce") == true; }, 300);
    ASSERT_EQ(line.at("alertedOnce"), true) << "never seen, walked to x " << memberX();
    EXPECT_EQ(text(kDialogLine), "Seen by the green guard: never be detected has failed");
    EXPECT_EQ(text(kPlayOn), "Play on");

    until(
        0.0f, [&] { return line.at("panels").at("missionFailed") == true; }, 180);
    ASSERT_EQ(line.at("panels").at("missionFailed"), true) << "never shot";
    EXPECT_EQ(text("Level/MissionFailed/Headline"), "Mission failed");
    EXPECT_EQ(text("Level/MissionFailed/Cause"), "Black was shot by the green guard");
    EXPECT_EQ(line.at("deathCause"), "Black was shot by the green guard");
    EXPECT_TRUE(dialogUp());
    EXPECT_EQ(text(kPlayOn), "") << "nobody is left to play on";
    EXPECT_EQ(text(kDialogLine), "");
    EXPECT_EQ(text("Level/RetryDialog/Retry"), "Retry");
    EXPECT_EQ(text(kStatus), "Seen by the green guard: never be detected has failed");
}

// On the pad the dialog's focus starts on Play on while it shows over the running level: A
// plays on.
TEST_F(Failures, OnThePadAPlaysOn) {
    load(0);
    until(
        1.0f, [&] { return dialogUp(); }, 600);
    ASSERT_TRUE(dialogUp()) << "never seen, walked to x " << memberX();
    for (bool down : {true, false}) {
        line = testing_support::frameWithInput(world, [down](engine::Input& in) {
            in.setDeviceInUse(engine::Input::Device::Pad);
            in.setPadButton("A", down);
        });
    }
    EXPECT_FALSE(dialogUp());
    EXPECT_EQ(line.at("gameStarted"), true) << "still in the level";
    EXPECT_EQ(line.at("alertedOnce"), true) << "not retried either";
    EXPECT_EQ(line.at("failedObjectives"), ordered_json::array({2}));
}

TEST_F(Failures, ACameraMarkIsNamedForTheAlert) {
    load(2);
    until(
        1.0f, [&] { return line.at("alertedOnce") == true; }, 300);
    ASSERT_EQ(line.at("alertedOnce"), true) << "never seen, walked to x " << memberX();
    EXPECT_EQ(line.at("alertCause"), "a camera mark");
    EXPECT_EQ(text(kDialogLine), "Seen by a camera mark: never be detected has failed");
}

}  // namespace
