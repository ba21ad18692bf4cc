// The whole game on fixture levels, driven as a player drives it: walk the member into the
// goal area and win; retry from the won panel through its button and win again; the goal's
// and the outcomes' sounds; a level whose objective cannot hold keeps the member in the goal
// without a win.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "characters/Player.h"
#include "engine/AudioSource.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "game/EndGoal.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"

namespace {

using testing_support::kDt;

constexpr float kGoalX = 15.0f;
constexpr const char* kRetryButton = "Level/RetryDialog/Retry";

// Both levels: a floor (top y = 0.5) for x 8.5..18.5, z 8.5..13.5; the member starts at
// (11, 11), the goal area stands at (15, 11), straight ahead of the starting camera (which
// looks along +x).
// Level 0 has no objectives; level 1 asks for a kill in a level without guards.
class Outcome : public testing::Test {
protected:
    void load(int level) {
        ASSERT_TRUE(testing_support::startFixtureLevel(world, data, "goal", level));
    }

    // One frame with the stick pushed `forward` (-1 to 1) and, when given, the UI element
    // at `press` pressed; the frame's trace line.
    nlohmann::ordered_json frame(float forward = 0.0f, const char* press = nullptr) {
        return testing_support::frameWithInput(world, [&](engine::Input& in) {
            in.setAxis("Vertical", forward);
            if (press != nullptr) {
                in.queueUiAction({press});
            }
        });
    }

    // Walks forward until the level is won or the member stands at the goal's centre,
    // then stands still for half a second; the last line.
    nlohmann::ordered_json walkToGoal() {
        nlohmann::ordered_json line = frame();
        for (int i = 0; i < 600 && line["win"] != true && memberX(line) < kGoalX; ++i) {
            line = frame(1.0f);
        }
        for (int i = 0; i < 30 && line["win"] != true; ++i) {
            line = frame();
        }
        return line;
    }

    static float memberX(const nlohmann::ordered_json& line) {
        return line.at("players").at(0).at("position").at(0).get<float>();
    }

    testing_support::TempDir data{"outcome"};
    engine::World world;
};

TEST_F(Outcome, WalkingIntoTheGoalWinsShowsTheWonPanelsAndStopsTheLevel) {
    load(0);
    nlohmann::ordered_json line = walkToGoal();
    ASSERT_EQ(line["win"], true) << "the member reached x " << memberX(line);
    EXPECT_GT(memberX(line), 14.0f) << "he stepped into the goal area";
    EXPECT_EQ(line["levelDone"], true);
    EXPECT_EQ(line["gameStarted"], false);
    EXPECT_EQ(line["panels"]["missionCompleted"], true);
    EXPECT_EQ(line["panels"]["retryDialog"], true);
    EXPECT_EQ(line["panels"]["missionFailed"], false);

    // The level has ended: pushing on moves nobody.
    const float stopped = memberX(line);
    for (int i = 0; i < 30; ++i) {
        line = frame(1.0f);
    }
    EXPECT_FLOAT_EQ(memberX(line), stopped);
}

TEST_F(Outcome, RetryFromTheWonPanelStartsTheLevelAgainAndItCanBeWonAgain) {
    load(0);
    ASSERT_EQ(walkToGoal()["win"], true);

    nlohmann::ordered_json line = frame(0.0f, kRetryButton);
    line = frame();
    EXPECT_EQ(line["win"], false);
    EXPECT_EQ(line["levelDone"], false);
    EXPECT_EQ(line["gameStarted"], true);
    EXPECT_EQ(line["panels"]["missionCompleted"], false);
    EXPECT_EQ(line["panels"]["retryDialog"], false);
    EXPECT_NEAR(memberX(line), 11.0f, 0.3f) << "the member is back at his start";

    line = walkToGoal();
    EXPECT_EQ(line["win"], true);
    EXPECT_EQ(line["panels"]["missionCompleted"], true);
}

// The sounds of the level's own templates: the goal area's chime as the member steps in,
// the won panel's fanfare with the win, both again on the way to the next win; the failed
// panel's sound when the member is shot.
TEST_F(Outcome, TheGoalChimesAndEachOutcomeSoundsOnceWithItsPanel) {
    load(0);
    frame();  // the goal area registers before its first frame
    game::InGameManager& hub = *game::InGameManager::GetInstance(world);
    ASSERT_EQ(hub.endGoals.size(), 1u);
    engine::AudioSource& chime = *hub.endGoals[0]->reachedSound;
    engine::AudioSource& won = *hub.gameControler->missionCompletedSound;
    engine::AudioSource& failed = *hub.gameControler->missionFailedSound;
    // Long enough for the last attempt's sounds to have ended.
    auto quiet = [&] {
        for (int i = 0; i < 150; ++i) {
            frame();
        }
        EXPECT_FALSE(chime.isPlaying() || won.isPlaying() || failed.isPlaying());
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt == 0 ? "first win" : "after the retry");
        quiet();
        EXPECT_FALSE(won.isPlaying());
        const nlohmann::ordered_json line = walkToGoal();
        ASSERT_EQ(line["win"], true);
        EXPECT_TRUE(chime.isPlaying()) << "the 1.5 s chime, from his step into the area";
        EXPECT_TRUE(won.isPlaying());
        EXPECT_FALSE(failed.isPlaying());
        frame(0.0f, kRetryButton);
    }

    quiet();
    hub.allPlayer().at(0)->recieveBullet();
    const nlohmann::ordered_json line = frame();
    ASSERT_EQ(line["panels"]["missionFailed"], true);
    EXPECT_TRUE(failed.isPlaying());
    EXPECT_FALSE(won.isPlaying());
}

TEST_F(Outcome, AnObjectiveThatFailsKeepsTheMemberInTheGoalWithoutAWin) {
    load(1);
    nlohmann::ordered_json line = walkToGoal();
    EXPECT_EQ(line["win"], false);
    EXPECT_GT(memberX(line), 14.6f) << "he stands in the goal area";
    EXPECT_EQ(line["levelDone"], false);
    EXPECT_EQ(line["panels"]["missionCompleted"], false);
}

}  // namespace
