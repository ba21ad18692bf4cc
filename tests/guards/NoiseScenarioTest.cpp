// The whole game on a fixture level, driven as a player drives it: the member runs past a
// guard's back; the guard hears the running, answers, goes to look where it was heard,
// looks around there and walks back to its post, never having seen the member.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "characters/Player.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "guards/GuardSight.h"

namespace {

using testing_support::kDt;

constexpr int kPatrol = 2;
constexpr int kPathingToPlayerBlind = 5;
constexpr int kPathingBackToPatrol = 6;
constexpr int kInspectLocation = 12;

// The level: a floor (top y = 0.5) for x -0.5..20.5, z 7.5..13.5. The guard stands at
// (8, 10.5) facing -z, with no patrol path; the member starts at (2, 12) and, running
// along +x (straight ahead of the starting camera), passes 1.5 behind the guard's back
// and on to x 18, beyond the guard's sight wherever the guard goes.
class NoiseScenario : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::startFixtureLevel(world, data, "noise", 0, 60));
        for (int i = 0; i < 60; ++i) {
            frame();  // the member and the guard drop onto the floor
        }
    }

    // One frame with the stick pushed `forward` and, when given, the UI element at `press`
    // pressed; the frame's trace line.
    nlohmann::ordered_json frame(float forward = 0.0f, const char* press = nullptr) {
        return testing_support::frameWithInput(world, [&](engine::Input& in) {
            in.setAxis("Vertical", forward);
            if (press != nullptr) {
                in.queueUiAction({press});
            }
        });
    }

    // Whether the member's head is within the guard's view cone and reach, walls aside: the
    // level is laid out so that it never is.
    bool inItsCone() {
        const game::InGameManager& hub = *game::InGameManager::GetInstance(world);
        const guards::EvilGard& guard = *hub.allEvilGard()[0];
        const engine::Transform* head = hub.allPlayer()[0]->GetHeadPostion();
        return head != nullptr && guards::checkSight(guard.eyePosition->transform().position(),
                                                     guard.transform().forward(), head->position(),
                                                     guard.seeDistance, guard.seeAngle)
                                      .inCone;
    }

    testing_support::TempDir data{"noise"};
    engine::World world;
};

float flat(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
    return std::hypot(a[0].get<float>() - b[0].get<float>(), a[2].get<float>() - b[2].get<float>());
}

TEST_F(NoiseScenario, AMemberRunningBehindAGuardDrawsItToTheNoiseAndItWalksBack) {
    nlohmann::ordered_json line = frame(0.0f, "Level/Panel/RunWalk");
    ASSERT_FALSE(game::InGameManager::GetInstance(world)->gameControler->canRun) << "running";
    const nlohmann::ordered_json post = line["guards"][0]["position"];

    std::vector<int> states{line["guards"][0]["state"].get<int>()};
    nlohmann::ordered_json firstOrders;
    bool everSeen = false;
    nlohmann::ordered_json inspectedAt;
    for (int i = 0; i < 60 * 20; ++i) {
        const float memberX = line["players"][0]["position"][0].get<float>();
        line = frame(memberX < 18.0f ? 1.0f : 0.0f);
        const nlohmann::ordered_json& g = line["guards"][0];
        if (firstOrders.is_null() && !g["orders"].empty()) {
            firstOrders = g["orders"];
        }
        everSeen = everSeen || g["canSeePlayetCount"] != 0 || inItsCone();
        const int state = g["state"].get<int>();
        if (state != states.back()) {
            states.push_back(state);
            if (state == kInspectLocation) {
                inspectedAt = g["position"];
            }
            if (state == kPatrol) {
                break;
            }
        }
    }
    const nlohmann::ordered_json& g = line["guards"][0];
    // The guard may take the pause from its queue in the very frame it heard the member.
    EXPECT_TRUE(firstOrders ==
                    nlohmann::ordered_json::array({"Delay", "HoldOnSound", "HearPlayer"}) ||
                firstOrders == nlohmann::ordered_json::array({"HoldOnSound", "HearPlayer"}))
        << "the running was heard: " << firstOrders.dump();
    EXPECT_FALSE(everSeen) << "the member stayed out of its sight";
    EXPECT_EQ(states, (std::vector<int>{kPatrol, kPathingToPlayerBlind, kInspectLocation,
                                        kPathingBackToPatrol, kPatrol}));
    EXPECT_EQ(g["isAlerted"], true);
    EXPECT_TRUE(g["orders"].empty());
    ASSERT_FALSE(inspectedAt.is_null());
    EXPECT_GT(flat(inspectedAt, post), 1.0f) << "it went to where the member ran";
    EXPECT_LT(inspectedAt[0].get<float>(), post[0].get<float>()) << "behind it, where it heard";
    EXPECT_LT(flat(g["position"], post), 0.4f) << "back at its post";
    EXPECT_GT(line["players"][0]["position"][0].get<float>(), 17.5f) << "the member ran on";
}

}  // namespace
