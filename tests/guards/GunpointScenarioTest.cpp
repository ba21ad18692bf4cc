// The whole game on a fixture level, driven from the keyboard as a player drives it: a
// member walks up behind a blue guard pausing on its patrol, holds it at gunpoint (R stops
// it, F and T turn it), walks it up to its own blue gate, has it open the gate and walks
// through behind it.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "game/InGameManager.h"

namespace {

using nlohmann::ordered_json;
using testing_support::kDt;

// A corridor along +x between walls at z 9 and 13; the blue gate's beams cross it at x 20.
// The member starts at x 13, the blue guard at x 16 facing +x (away from him), pausing at
// the first point of its patrol to x 18.
class GunpointScenario : public testing::Test {
protected:
    void SetUp() override {
        // The page stays up: the pad's test closes it with B, the other by its button.
        ASSERT_TRUE(testing_support::startFixtureLevel(world, data, "gunpoint", 0, 10, true));
    }

    // One frame with the stick pushed `forward` (+x) and `key` held down.
    ordered_json frame(float forward = 0.0f, const char* key = nullptr) {
        return testing_support::frameWithInput(world, [&](engine::Input& in) {
            in.setAxis("Vertical", forward);
            for (const char* k : {"R", "F", "T"}) {
                in.setKey(k, key != nullptr && std::string(key) == k);
            }
        });
    }
    // A key pressed for one frame and let go; the line after.
    ordered_json press(const char* key) {
        frame(0.0f, key);
        return frame();
    }
    // A pad button pressed for one frame and let go; the line after.
    ordered_json padPress(const char* button) {
        testing_support::frameWithInput(world, [&](engine::Input& in) {
            in.setDeviceInUse(engine::Input::Device::Pad);
            in.setPadButton(button, true);
        });
        testing_support::frameWithInput(world,
                                        [&](engine::Input& in) { in.setPadButton(button, false); });
        return frame();
    }
    template <class Done>
    ordered_json until(float forward, Done done, int limit = 600) {
        ordered_json line = frame(forward);
        for (int i = 0; i < limit && !done(line); ++i) {
            line = frame(forward);
        }
        return line;
    }
    // Until the guard has worked off its queue.
    ordered_json answered() {
        return until(0.0f, [](const ordered_json& l) {
            return guard(l).at("orders").empty() && guard(l).at("currentOrder").is_null();
        });
    }

    static const ordered_json& guard(const ordered_json& line) { return line.at("guards").at(0); }
    static float x(const ordered_json& entry) { return entry.at("position").at(0).get<float>(); }
    static float member(const ordered_json& line) { return x(line.at("players").at(0)); }
    static bool lasersOn(const ordered_json& line) {
        return line.at("laserGates").at(0).at("lasersOn").get<bool>();
    }

    testing_support::TempDir data{"gunpoint-scenario"};
    engine::World world;
};

TEST_F(GunpointScenario, AHeldGuardIsTurnedWalkedToItsGateOpensItAndTheMemberFollowsThrough) {
    testing_support::closeTutorialPage(world);
    // Up behind the guard, into gunpoint reach (2 units).
    ordered_json line =
        until(1.0f, [](const ordered_json& l) { return x(guard(l)) - member(l) < 1.8f; });
    ASSERT_EQ(line.at("players").at(0).at("gunPointGuard"), guard(line).at("name"));

    // R: it answers and is held.
    line = press("R");
    EXPECT_EQ(guard(line).at("orders"), ordered_json::parse(R"(["Text","OkiSound","Stop"])"))
        << "the pause is current, the answer and the stop wait";
    line = answered();
    EXPECT_EQ(guard(line).at("LastGuardCommandTaskType"), "Stop");
    EXPECT_EQ(guard(line).at("audioPlay"), "OkiAudio");
    EXPECT_EQ(guard(line).at("bubble"), "Oki");
    const float heldYaw = guard(line).at("yaw").get<float>();

    // F then T: a quarter of a right angle left, and back.
    line = press("F");
    line = answered();
    EXPECT_NEAR(guard(line).at("yaw").get<float>(), heldYaw - 45.0f, 0.1f);
    line = press("T");
    line = answered();
    EXPECT_NEAR(guard(line).at("yaw").get<float>(), heldYaw, 0.1f);

    // After a turn R stops it first; R again walks it on, into its gate's beams, which
    // stop it.
    line = press("R");
    line = answered();
    EXPECT_EQ(guard(line).at("LastGuardCommandTaskType"), "Stop");
    line = press("R");
    line = answered();
    EXPECT_EQ(guard(line).at("LastGuardCommandTaskType"), "Stop") << "held again after the walk";
    EXPECT_GT(x(guard(line)), 19.0f);
    EXPECT_LT(x(guard(line)), 20.0f) << "the beams at x 20 stopped it";
    EXPECT_TRUE(lasersOn(line));

    // R while it stands in its own gate: "No" or "Oki" as its draw says, until it opens.
    line = until(1.0f, [](const ordered_json& l) { return x(guard(l)) - member(l) < 1.8f; });
    for (int i = 0; i < 12 && lasersOn(line); ++i) {
        line = press("R");
        line = answered();
        if (lasersOn(line)) {
            EXPECT_EQ(guard(line).at("bubble"), "No");
            EXPECT_EQ(guard(line).at("audioPlay"), "NoAudio");
            EXPECT_EQ(guard(line).at("LastGuardCommandTaskType"), "OpenDoorNo");
        } else {
            EXPECT_EQ(guard(line).at("bubble"), "Oki");
        }
    }
    ASSERT_FALSE(lasersOn(line)) << "the gate opened within twelve presses";
    EXPECT_EQ(guard(line).at("LastGuardCommandTaskType"), "OpenDoor");

    // Out of the gate's volume now that its beams are stubs: R stops it, R walks it through.
    line = press("R");
    line = answered();
    line = press("R");
    line = answered();
    EXPECT_GT(x(guard(line)), 22.0f) << "through the open gate";
    line = until(1.0f, [](const ordered_json& l) { return member(l) > 21.0f; });
    EXPECT_GT(member(line), 21.0f) << "the member slipped through behind it";
    EXPECT_FALSE(lasersOn(line)) << "open for good";
    EXPECT_EQ(line.at("alertedOnce"), false);
}

// The pad gives the same orders on its d-pad while the gunpoint group shows: up stops the
// guard, left and right turn it. The tutorial page has the d-pad until B closes it.
TEST_F(GunpointScenario, ThePadsDPadGivesTheOrdersWhileTheGuardIsHeld) {
    frame();  // the page shows from the first frame's GUI pass
    ordered_json line = padPress("B");
    ASSERT_EQ(world.find("Level/Tutorial/Level0")->activeSelf(), false);
    line = until(1.0f, [](const ordered_json& l) { return x(guard(l)) - member(l) < 1.8f; });
    ASSERT_EQ(line.at("players").at(0).at("gunPointGuard"), guard(line).at("name"));
    line = padPress("DPadUp");
    line = answered();
    EXPECT_EQ(guard(line).at("LastGuardCommandTaskType"), "Stop");
    const float heldYaw = guard(line).at("yaw").get<float>();
    line = padPress("DPadLeft");
    line = answered();
    EXPECT_NEAR(guard(line).at("yaw").get<float>(), heldYaw - 45.0f, 0.1f);
    line = padPress("DPadRight");
    line = answered();
    EXPECT_NEAR(guard(line).at("yaw").get<float>(), heldYaw, 0.1f);
}

}  // namespace
