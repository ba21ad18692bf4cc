// The whole game on fixture levels: a member walks up to a watching guard and is shot a
// second after the guard reacts, failing the mission, and the guard is seen to fire (its
// rifle raised and fired for half a second, a flash at the muzzle); a member crouching
// along a low wall passes a guard unseen, where standing it is seen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "engine/Input.h"
#include "engine/ParticleEffect.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"

namespace {

using testing_support::kDt;

constexpr int kCombat = 3;

class SightScenario : public testing::Test {
protected:
    void load(const char* fixture) {
        testing_support::loadFixtureLevel(world, data, fixture);
        // Until the level runs and the member has dropped onto the floor.
        for (int i = 0; i < 120 && (line.find("guards") == line.end() || i < 60); ++i) {
            frame();
        }
        ASSERT_EQ(line["guards"].size(), 1u);
        ASSERT_EQ(line["players"].size(), 1u);
    }

    // One frame with the stick pushed `forward` and `button` held when given.
    void frame(float forward = 0.0f, const char* button = nullptr) {
        testing_support::closeTutorialPage(world);
        world.beginFrame(kDt);
        world.input().setAxis("Vertical", forward);
        if (button != nullptr) {
            world.input().setButton(button, true);
        }
        world.simulate();
        world.endFrame();
        if (button != nullptr) {
            world.input().setButton(button, false);
        }
        line = testing_support::traceLine(world);
    }
    const nlohmann::ordered_json& guard() const { return line["guards"][0]; }
    const nlohmann::ordered_json& member() const { return line["players"][0]; }
    float memberX() const { return member()["position"][0].get<float>(); }
    double now() const { return world.time().fixedTime(); }

    testing_support::TempDir data{"sight"};
    engine::World world;
    nlohmann::ordered_json line;
};

// The member starts 8 units before the guard, just out of its sight, and walks at it.
TEST_F(SightScenario, AMemberWalkingIntoViewIsShotASecondAfterTheGuardReacts) {
    load("sight-shot");
    ASSERT_EQ(guard()["canSeePlayetCount"], 0);
    int lastCount = 0;
    double reacted = -1.0;
    for (int i = 0; i < 60 * 5 && reacted < 0.0; ++i) {
        frame(1.0f);
        const int count = guard()["canSeePlayetCount"].get<int>();
        ASSERT_TRUE(count == 0 || count == lastCount + 1) << "rises a frame at a time";
        ASSERT_FALSE(line["alert"].get<bool>() && count < 10);
        lastCount = count;
        if (count == 10) {
            reacted = now();
        }
    }
    ASSERT_GE(reacted, 0.0) << "the member was never seen";
    EXPECT_EQ(guard()["state"], kCombat);
    EXPECT_EQ(guard()["isAlerted"], true);
    EXPECT_EQ(line["alert"], true);
    EXPECT_EQ(guard()["chassingPlayer"], member()["name"]);
    EXPECT_NEAR(guard()["lastTimeSawPlayer"].get<double>(), reacted, 1e-3);

    double shot = -1.0;
    for (int i = 0; i < 60 * 3 && shot < 0.0; ++i) {
        frame();
        if (member()["isDead"] == true) {
            shot = now();
        } else {
            ASSERT_EQ(line["panels"]["missionFailed"], false);
        }
    }
    ASSERT_GE(shot, 0.0) << "never shot";
    EXPECT_GE(shot - reacted, 1.0);
    EXPECT_LT(shot - reacted, 1.1);
    EXPECT_EQ(guard()["canFire"], true);
    EXPECT_TRUE(guard()["chassingPlayer"].is_null());
    frame();
    EXPECT_EQ(line["panels"]["missionFailed"], true);
}

// The trace carries the guard's detection meter: a tenth for every frame it has seen the
// member walking up, 1 on the frame it reacts, 0 again once it sees no one.
TEST_F(SightScenario, TheTracesDetectionMeterRisesATenthAFrameToTheReaction) {
    load("sight-shot");
    ASSERT_EQ(guard()["detectionMeter"], 0.0);
    std::vector<double> rising;
    for (int i = 0; i < 60 * 5 && line["alert"] == false; ++i) {
        frame(1.0f);
        if (guard()["detectionMeter"].get<double>() > 0.0) {
            rising.push_back(guard()["detectionMeter"].get<double>());
        }
    }
    ASSERT_EQ(line["alert"], true) << "the member was never seen";
    const std::vector<double> tenths{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
    EXPECT_EQ(rising, tenths);
    for (int i = 0; i < 60 * 3 && member()["isDead"] == false; ++i) {
        frame();
    }
    ASSERT_EQ(member()["isDead"], true);
    frame();
    EXPECT_EQ(guard()["detectionMeter"], 0.0) << "a dead member is seen by no one";
}

// The shot sends the guard back toward its patrol in the frame it fires; the firing pose
// still shows for half a second, with the flash at the muzzle, and then it is gone.
TEST_F(SightScenario, AGuardIsSeenToFireItsShot) {
    load("sight-shot");
    const guards::EvilGard& shooter = *game::InGameManager::GetInstance(world)->allEvilGard()[0];
    const auto flashes = [&] {
        int playing = 0;
        for (const engine::Transform* child : shooter.sparkHolder->transform().children()) {
            const auto* flash = child->gameObject().getComponent<engine::ParticleEffect>();
            playing += flash != nullptr && flash->isPlaying() ? 1 : 0;
        }
        return playing;
    };
    for (int i = 0; i < 60 * 8; ++i) {
        frame(1.0f);
        if (member()["isDead"] == true) {
            break;
        }
        ASSERT_EQ(flashes(), 0) << "no flash before the shot";
        ASSERT_NE(guard()["animation"], "StandFireRifle") << "nor the firing pose";
    }
    ASSERT_EQ(member()["isDead"], true) << "never shot";
    const double shot = now();
    EXPECT_EQ(guard()["state"], 6) << "heading back to its patrol already";
    EXPECT_EQ(guard()["animation"], "StandFireRifle");
    EXPECT_EQ(flashes(), 1);
    while (now() - shot < 0.48) {
        frame();
        ASSERT_EQ(guard()["animation"], "StandFireRifle") << now() - shot << " s after the shot";
    }
    while (now() - shot < 0.52) {
        frame();
    }
    EXPECT_NE(guard()["animation"], "StandFireRifle") << "the moment is over";
    EXPECT_NE(guard()["animation"], "idle") << "alerted, it holds its rifle raised";
}

// The member walks along a low wall, past a guard watching it from the far side;
// walkAlongTheWall gives the most frames in a row the guard had it in sight.
class SightCover : public SightScenario {
protected:
    int walkAlongTheWall(bool crouched) {
        load("sight-cover");
        if (crouched) {
            frame(0.0f, "Crouch");
            for (int i = 0; i < 20; ++i) {
                frame();
            }
            EXPECT_EQ(member()["isCrouched"], true);
        }
        int most = 0;
        for (int i = 0; i < 60 * 15 && memberX() < 18.5f && member()["isDead"] == false; ++i) {
            frame(1.0f);
            most = std::max(most, guard()["canSeePlayetCount"].get<int>());
        }
        EXPECT_EQ(member()["isCrouched"], crouched);
        return most;
    }
};

TEST_F(SightCover, ACrouchedMemberPassesALowWallUnseen) {
    EXPECT_EQ(walkAlongTheWall(true), 0);
    EXPECT_GT(memberX(), 18.5f) << "walked the whole wall";
    EXPECT_EQ(guard()["isAlerted"], false);
    EXPECT_EQ(line["alert"], false);
}

TEST_F(SightCover, AStandingMemberIsSeenOverIt) {
    EXPECT_GE(walkAlongTheWall(false), 10);
    EXPECT_EQ(guard()["isAlerted"], true);
}

}  // namespace
