// The whole game on a fixture level: a guard walks up to the squad's member and back along
// the level file's path; the member knocks it out with bare hands; the frame trace shows it
// patrol, sleep with its countdown, and patrol on from where it lay.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"

namespace {

using testing_support::kDt;

constexpr int kPatrol = 2;
constexpr int kSleep = 7;

// The level: a floor (top y = 0.5) for x 9.5..20.5, z 9.5..16.5; the member starts at
// (12, 11) facing +z; the guard starts at (12, 14) and patrols to (12, 11.9), in front of
// the member and within reach of its bare hands.
class GuardKick : public testing::Test {
protected:
    void SetUp() override { testing_support::loadFixtureLevel(world, data, "guard-kick"); }

    // One frame, with `button` held down when it is given; the guard's trace entry.
    nlohmann::ordered_json frame(const char* button = nullptr) {
        // The guard walks straight at the member: seeing it, it would shoot it first.
        for (const auto& guard : game::InGameManager::GetInstance(world)->allEvilGard()) {
            guard->seeDistance = 0.0f;
        }
        testing_support::closeTutorialPage(world);
        world.beginFrame(kDt);
        if (button != nullptr) {
            world.input().setButton(button, true);
        }
        world.simulate();
        world.endFrame();
        if (button != nullptr) {
            world.input().setButton(button, false);
        }
        const nlohmann::ordered_json line = testing_support::traceLine(world);
        const auto guards = line.find("guards");
        return guards != line.end() && guards->size() == 1 ? (*guards)[0]
                                                           : nlohmann::ordered_json();
    }

    testing_support::TempDir data{"guard-kick"};
    engine::LogCapture log;
    engine::World world;
};

float z(const nlohmann::ordered_json& guard) {
    return guard["position"][2].get<float>();
}

TEST_F(GuardKick, AKnockedOutGuardSleepsCountingDownThenPatrolsOnFromWhereItLay) {
    // Walk up until it pauses at its far point, in reach.
    nlohmann::ordered_json g;
    bool walked = false;
    for (int i = 0; i < 60 * 8; ++i) {
        g = frame();
        if (g.is_null()) {
            continue;
        }
        ASSERT_EQ(g["state"], kPatrol);
        walked = walked || z(g) < 13.5f;
        if (walked && g["patrolWaiting"] == true && z(g) < 12.3f) {
            break;
        }
    }
    ASSERT_TRUE(walked) << "the level file's path is walked";
    ASSERT_LT(z(g), 12.3f);
    EXPECT_EQ(g["isAlerted"], false);

    const float hitY = g["position"][1].get<float>();
    frame("Shoot");
    g = frame();
    ASSERT_EQ(g["state"], kSleep);
    EXPECT_EQ(g["lastHitWeapon"], 0) << "bare hands";
    EXPECT_EQ(g["isAlerted"], true);
    const float lay = z(g);

    std::vector<std::string> countdown;
    float lowestY = hitY;
    while (g["state"] == kSleep && countdown.size() < 30) {
        lowestY = std::min(lowestY, g["position"][1].get<float>());
        const std::string text = g["bubble"].get<std::string>();
        if (countdown.empty() || countdown.back() != text) {
            countdown.push_back(text);
        }
        g = frame();
    }
    ASSERT_GE(countdown.size(), 20u);
    EXPECT_EQ(countdown.front().rfind("ZzZz ", 0), 0u);
    EXPECT_TRUE(countdown.front() == "ZzZz 20" || countdown.front() == "ZzZz 19")
        << countdown.front();
    EXPECT_EQ(countdown.back(), "ZzZz 0");
    EXPECT_EQ(countdown[countdown.size() - 2], "ZzZz 1");

    ASSERT_EQ(g["state"], kPatrol);
    EXPECT_NEAR(z(g), lay, 0.02f) << "stands up where it lay";
    EXPECT_LT(lowestY, hitY - 0.5f) << "a knocked-out guard sinks as it lies down";
    EXPECT_NEAR(g["position"][1].get<float>(), hitY + 0.1f, 0.02f) << "0.1 above where it was hit";
    EXPECT_EQ(g["currentIndex"], 0) << "on its way back to its start";
    EXPECT_EQ(g["isAlerted"], true);
    EXPECT_TRUE(log.has("Patrol 2"));
    for (int i = 0; i < 60 * 3; ++i) {
        g = frame();
    }
    EXPECT_EQ(g["state"], kPatrol);
    EXPECT_EQ(g["bubble"], "hmm");
    EXPECT_GT(z(g), lay + 1.0f) << "walks on toward its start";
}

}  // namespace
