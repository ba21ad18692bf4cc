// A member who fires in the air, played as a player plays it on a floor of three by three
// blocks with no walls round it: a shot holds the member where he stands but does not hold
// him up, so one who fires while falling off the floor falls on out of the level and dies
// there; and a retry ends a shot under way, from the pause panel and from the failed panel
// alike, so the member drops onto his floor and walks at once, as after any other retry.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "characters/Player.h"
#include "characters/inputPlayer.h"
#include "engine/AudioSource.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"

namespace {

using nlohmann::ordered_json;

constexpr const char* kPauseRetry = "Level/PausePanel/Panel/Retry";
constexpr const char* kDialogRetry = "Level/RetryDialog/Retry";
constexpr float kFloorTop = 0.5f;
// The member's start cell is (11, 1, 11); he is set down above it and drops onto the floor.
constexpr float kStartX = 11.0f;
constexpr float kStartZ = 11.0f;
constexpr int kFiring = 1;  // the member's `state` while a kick, blow, shot or throw is on

struct Press {
    float forward = 0.0f;          // the stick, -1 to 1
    bool shoot = false;            // the fire button
    const char* key = nullptr;     // a key down this frame, up the next
    const char* button = nullptr;  // a UI element pressed by its path
};

class FiringInTheAir : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::startFixtureLevel(world, data, "ledge"));
        for (int i = 0; i < 60; ++i) {
            play({});
        }
        ASSERT_NEAR(y(last), kFloorTop, 0.05f) << "the member stands on the floor";
    }

    // One frame with these presses; its trace line.
    ordered_json play(const Press& p) {
        last = testing_support::frameWithInput(world, [&](engine::Input& in) {
            if (keyDown != nullptr) {
                in.setKey(keyDown, false);
            }
            keyDown = p.key;
            if (p.key != nullptr) {
                in.setKey(p.key, true);
            }
            in.setAxis("Vertical", p.forward);
            in.setButton("Shoot", p.shoot);
            if (p.button != nullptr) {
                in.queueUiAction({p.button});
            }
        });
        return last;
    }

    static const ordered_json& member(const ordered_json& line) { return line.at("players").at(0); }
    static float y(const ordered_json& line) {
        return member(line).at("position").at(1).get<float>();
    }
    static float fromStart(const ordered_json& line) {
        const ordered_json& at = member(line).at("position");
        return std::hypot(at.at(0).get<float>() - kStartX, at.at(2).get<float>() - kStartZ);
    }
    static int state(const ordered_json& line) { return member(line).at("state").get<int>(); }
    static bool dead(const ordered_json& line) { return member(line).at("isDead").get<bool>(); }

    characters::Player& player() { return *game::InGameManager::GetInstance(world)->players[0]; }

    // Walks off the floor's edge and kicks at nothing once he has dropped past it (on the
    // edge itself his capsule's round bottom still stands, a little under the top); the
    // trace line of the kick.
    ordered_json kickInMidFall() {
        for (int i = 0; i < 180 && y(last) > kFloorTop - 0.4f; ++i) {
            play({.forward = 1.0f});
        }
        EXPECT_LT(y(last), kFloorTop - 0.4f) << "the member never left the floor";
        play({.forward = 1.0f, .shoot = true});
        EXPECT_EQ(state(last), kFiring) << "the kick fires in the air";
        return last;
    }

    // After a retry: he is out of the firing state at once and on his floor over his start
    // within half a second (the drop takes 0.4 s), and pushing the stick there walks him
    // off at once, while the retried shot's 0.7 s would still be running.
    void expectBackOnHisFloorAndWalking(const std::string& how) {
        SCOPED_TRACE(how);
        play({});
        EXPECT_EQ(state(last), 0) << "the old attempt's shot ended with the retry";
        EXPECT_FALSE(dead(last));
        EXPECT_LT(fromStart(last), 0.01f) << "back over his start";
        for (int i = 0; i < 30; ++i) {
            play({});
        }
        EXPECT_NEAR(y(last), kFloorTop, 0.05f) << "on the floor half a second after the retry";
        EXPECT_LT(fromStart(last), 0.01f);
        for (int i = 0; i < 6; ++i) {
            play({.forward = 1.0f});
        }
        EXPECT_GT(fromStart(last), 0.05f) << "he walks at once";
        EXPECT_NEAR(y(last), kFloorTop, 0.05f);
    }

    testing_support::TempDir data{"firing-in-the-air"};
    engine::World world;
    ordered_json last;
    const char* keyDown = nullptr;
};

TEST_F(FiringInTheAir, AKickInMidFallLetsTheMemberFallOutOfTheLevelAndDieBelowIt) {
    float above = y(kickInMidFall());
    int frames = 0;
    while (!dead(last) && frames < 120) {
        play({});
        ++frames;
        ASSERT_LT(y(last), above) << "frame " << frames << " after the kick: he hangs in the air";
        above = y(last);
    }
    ASSERT_TRUE(dead(last)) << "still alive at y " << y(last);
    EXPECT_LT(y(last), -4.0f) << "he dies once he is below -4";
    EXPECT_GT(y(last), -4.5f) << "and not later";
    EXPECT_LT(frames, 60) << "4.5 units of fall take about 0.7 s";
    EXPECT_EQ(last.at("panels").at("missionFailed"), true);
    EXPECT_EQ(last.at("panels").at("retryDialog"), true);
}

// He died in the kick, so the failed panel's Retry comes while his shot is on.
TEST_F(FiringInTheAir, RetryFromTheFailedPanelEndsTheShotHeDiedIn) {
    kickInMidFall();
    for (int i = 0; i < 120 && !dead(last); ++i) {
        play({});
    }
    ASSERT_TRUE(dead(last));
    ASSERT_EQ(state(last), kFiring) << "the fall out of the level no longer kills mid-kick";
    play({.button = kDialogRetry});
    EXPECT_EQ(last.at("panels").at("retryDialog"), false);
    expectBackOnHisFloorAndWalking("the failed panel's Retry");
}

// A kick, and a rifle shot with its flash and sound, each under way when the pause panel's
// Retry comes.
TEST_F(FiringInTheAir, RetryFromThePausePanelEndsTheShotUnderWay) {
    for (const bool rifle : {false, true}) {
        SCOPED_TRACE(rifle ? "a rifle shot" : "a kick");
        characters::Player& p = player();
        if (rifle) {
            p.AddRifleBullet(10);
            p.currentWeapon = characters::WeaponType::Rifle;
            p.Change3dModelWeapon();
        }
        for (int i = 0; i < 60; ++i) {
            play({});  // past the last retry's grace period
        }
        play({.shoot = true});
        ASSERT_EQ(state(last), kFiring);
        const auto& controls = *p.getComponent<characters::inputPlayer>();
        if (rifle) {
            ASSERT_TRUE(controls.muzzleFlash);
            ASSERT_TRUE(controls.rifleOneShot && controls.rifleOneShot->isPlaying());
        }
        play({.key = "Escape"});
        ASSERT_TRUE(world.paused());
        play({.button = kPauseRetry});
        EXPECT_FALSE(world.paused()) << "the retry resumes";
        EXPECT_FALSE(controls.muzzleFlash) << "the flash went with the retry";
        EXPECT_FALSE(controls.rifleOneShot && controls.rifleOneShot->isPlaying());
        expectBackOnHisFloorAndWalking("the pause panel's Retry");
    }
}

}  // namespace
