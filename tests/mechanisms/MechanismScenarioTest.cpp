// The level machinery in the whole game, driven as a player drives it: a member rides a
// lift up by its floor switch; a member stopped by a laser gate slips through behind a
// guard of the gate's colour and closes the gate again from its panel; a member who walks
// into a camera's cone starts the alert and the camera calls the guards near it.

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

class Mechanisms : public testing::Test {
protected:
    void load(const char* fixture) {
        ASSERT_TRUE(testing_support::startFixtureLevel(world, data, fixture));
    }

    // One frame with the stick pushed `forward` (along +x from the starting camera) and
    // `left` (along +z), each -1 to 1, and, when given, the UI element at `press` pressed;
    // the frame's trace line.
    ordered_json frame(float forward = 0.0f, const char* press = nullptr, float left = 0.0f) {
        return testing_support::frameWithInput(world, [&](engine::Input& in) {
            in.setAxis("Vertical", forward);
            in.setAxis("Horizontal", -left);
            if (press != nullptr) {
                in.queueUiAction({press});
            }
        });
    }

    // Frames with the stick at `forward` until `done` holds or `limit` frames have passed;
    // the last line.
    template <class Done>
    ordered_json until(float forward, Done done, int limit = 900, float left = 0.0f) {
        ordered_json line = frame(forward, nullptr, left);
        for (int i = 0; i < limit && !done(line); ++i) {
            line = frame(forward, nullptr, left);
        }
        return line;
    }

    static float member(const ordered_json& line, int axis) {
        return line.at("players").at(0).at("position").at(axis).get<float>();
    }
    static float guard(const ordered_json& line, int axis) {
        return line.at("guards").at(0).at("position").at(axis).get<float>();
    }
    static bool lasersOn(const ordered_json& line) {
        return line.at("laserGates").at(0).at("lasersOn").get<bool>();
    }

    testing_support::TempDir data{"mechanisms"};
    engine::World world;
};

// The main floor's top is at 1.5; the lift stands in its pit at x 15 with its top level
// with the floor, the switch at x 13, and the ledge beyond the lift at x 16..18 three
// units higher (top 3.5), too high to climb.
TEST_F(Mechanisms, AMemberRidesTheLiftUpByItsSwitch) {
    load("platform");
    ordered_json line = until(1.0f, [](const ordered_json& l) { return member(l, 0) > 12.9f; });
    line = frame(0.0f, "Level/Panel/SwitchGroup/Buttons/On");
    line = frame();
    EXPECT_EQ(line.at("switches").at(0).at("currentStat"), 1);
    EXPECT_EQ(line.at("platforms").at(0).at("currentStat"), 1) << "the lift shuttles";
    // Onto the lift while it pauses at the bottom.
    line = until(1.0f, [](const ordered_json& l) { return member(l, 0) > 15.0f; });
    EXPECT_EQ(line.at("platforms").at(0).at("arrived"), true) << "still in its pause";
    // Up to its top point, where it pauses again (a frame's step short of it: it has
    // already turned for the way down).
    line = until(0.0f, [](const ordered_json& l) {
        const ordered_json& lift = l.at("platforms").at(0);
        return lift.at("arrived") == true && lift.at("position").at(1).get<float>() > 2.9f;
    });
    EXPECT_NEAR(member(line, 1), 3.5f, 0.1f) << "the member rose with the lift";
    line = until(
        1.0f, [](const ordered_json& l) { return member(l, 0) > 16.8f; }, 300);
    EXPECT_GT(member(line, 0), 16.8f) << "he walked off onto the ledge";
    EXPECT_GT(member(line, 1), 3.3f);
}

// The corridor runs along +x (the stick's forward) between walls at z 9 and 13; the blue
// gate crosses it at x 16 with its panel in the next cell, (17, 11). The member waits in an alcove
// north of the corridor at x 14; the blue guard comes up a side passage at x 10, turns
// east along the corridor's middle and patrols to x 30.
TEST_F(Mechanisms, AMemberStoppedByAGateSlipsThroughBehindItsGuardAndClosesItFromItsPanel) {
    load("gate");
    ordered_json line = frame();
    ASSERT_TRUE(lasersOn(line));
    // Out of the alcove and east along the corridor into the beams.
    line = until(
        0.0f, [](const ordered_json& l) { return member(l, 2) < 11.2f; }, 120, -1.0f);
    line = until(
        1.0f, [](const ordered_json& l) { return member(l, 0) > 15.9f; }, 120);
    EXPECT_LT(member(line, 0), 15.8f) << "the beams stopped him";
    EXPECT_TRUE(lasersOn(line));

    // Back into the alcove before the guard turns into the corridor.
    line = until(
        -1.0f, [](const ordered_json& l) { return member(l, 0) < 14.1f; }, 240);
    line = until(
        0.0f, [](const ordered_json& l) { return member(l, 2) > 13.15f; }, 240, 1.0f);
    line = until(0.0f, [](const ordered_json& l) { return guard(l, 0) > 16.4f; });
    EXPECT_FALSE(lasersOn(line)) << "the guard of the gate's colour opened it";
    EXPECT_EQ(line.at("alertedOnce"), false) << "he walked past the alcove unaware";

    // After him at a run, keeping out of earshot, and through the open gate.
    frame(0.0f, "Level/Panel/RunWalk");
    line = until(
        0.0f, [](const ordered_json& l) { return member(l, 2) < 11.2f; }, 120, -1.0f);
    line = until(
        1.0f, [](const ordered_json& l) { return member(l, 0) > 16.5f; }, 120);
    EXPECT_GT(member(line, 0), 16.5f) << "he is through";

    // He stands in the panel's volume now (its cell is the next one), and its button closes
    // the gate behind him before the gate's own timer would.
    ASSERT_FALSE(lasersOn(line));
    line = frame(0.0f, "Level/Panel/LaserGroup/Buttons/Close");
    line = frame();
    EXPECT_TRUE(lasersOn(line));
    EXPECT_EQ(line.at("alertedOnce"), false);
}

// A room with a camera on its south wall at x 14, looking north (+z) into it; one guard
// stands 5 units from it, another 11.4. The member crosses the room along z 16, where the
// cone's rays meet the floor.
TEST_F(Mechanisms, AMemberWhoWalksIntoACamerasConeStartsTheAlertAndTheNearGuardIsCalled) {
    load("camera");
    ordered_json line = frame();
    ASSERT_EQ(line.at("cameras").size(), 1u);
    EXPECT_EQ(line.at("cameras").at(0).at("lightGReen"), true);
    line = until(
        1.0f, [](const ordered_json& l) { return l.at("alert") == true; }, 600);
    ASSERT_EQ(line.at("alert"), true) << "never seen, walked to x " << member(line, 0);
    EXPECT_GT(member(line, 0), 11.0f) << "seen only once inside the cone";
    EXPECT_LT(member(line, 0), 17.0f);
    EXPECT_EQ(line.at("guards").at(0).at("orders").size(), 3u) << "called to the member";
    EXPECT_TRUE(line.at("guards").at(1).at("orders").empty()) << "too far from the camera";
    line = frame();
    EXPECT_EQ(line.at("cameras").at(0).at("lightGReen"), false);
    EXPECT_EQ(line.at("alertedOnce"), true);
}

}  // namespace
