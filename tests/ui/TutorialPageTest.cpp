// A training level's tutorial page holds the level while it is open, as the pause does
// but without the pause panel: its guard stands, time stands, the trace says paused. Got
// it, A or B closes it and the level runs in the next frame; the pause panel can come up
// over the page, and going back to the page leaves the level held. The page sits clear of
// the member in the screen's middle and of the thumbs' controls, both ways up.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "engine/Input.h"
#include "engine/UiLayout.h"
#include "engine/World.h"
#include "game/InGameManager.h"

namespace {

using engine::ScreenRect;
using engine::Vec2;
using nlohmann::ordered_json;
using testing_support::kDt;

constexpr const char* kPage = "Level/Tutorial/Level0";
constexpr const char* kGotIt = "Level/Tutorial/Level0/Close";
constexpr const char* kPausePanel = "Level/PausePanel";

// The guard-kick level: its guard patrols from (12, 14) toward the member at (12, 11), so
// a level that runs moves it along z at once.
class TutorialPage : public testing::Test {
protected:
    void SetUp() override {
        testing_support::loadFixtureLevel(world, data, "guard-kick");
        for (int i = 0; i < 20 && !game::InGameManager::GetInstance(world)->gameStarted(); ++i) {
            line = frame();
        }
        ASSERT_TRUE(game::InGameManager::GetInstance(world)->gameStarted());
    }

    // One frame with `write` setting its input; its trace line.
    ordered_json frame(const std::function<void(engine::Input&)>& write = nullptr) {
        testing_support::frameWithInput(world, [&](engine::Input& in) {
            if (write) {
                write(in);
            }
        });
        return testing_support::fullTraceLine(world);
    }
    ordered_json frames(int n) {
        for (int i = 0; i < n; ++i) {
            line = frame();
        }
        return line;
    }
    ordered_json pressUi(const char* path) {
        return frame([path](engine::Input& in) { in.queueUiAction({path}); });
    }
    // A key or button down in one frame and up in the next; the first frame's line.
    ordered_json tap(const std::string& name, bool isKey) {
        const auto set = [&](engine::Input& in, bool down) {
            if (isKey) {
                in.setKey(name, down);
            } else {
                in.setButton(name, down);
            }
        };
        ordered_json down = frame([&](engine::Input& in) { set(in, true); });
        frame([&](engine::Input& in) { set(in, false); });
        return down;
    }
    bool shown(const char* path) const {
        const engine::GameObject* o = world.find(path);
        return o != nullptr && o->activeInHierarchy();
    }
    static float guardZ(const ordered_json& l) {
        return l.at("guards").at(0).at("position").at(2).get<float>();
    }

    testing_support::TempDir data{"tutorial-page"};
    engine::World world;
    ordered_json line;
};

TEST_F(TutorialPage, HoldsTheLevelStillUntilGotItThenTheLevelRuns) {
    ASSERT_TRUE(shown(kPage)) << "the page comes up in the frame the level is built";
    EXPECT_EQ(line["paused"], true);
    const ordered_json first = frames(1);
    frames(180);  // three seconds of reading
    EXPECT_TRUE(shown(kPage));
    EXPECT_FALSE(shown(kPausePanel)) << "held without the pause panel";
    EXPECT_EQ(line["paused"], true);
    EXPECT_EQ(line["time"], first["time"]);
    EXPECT_EQ(line["fixedTime"], first["fixedTime"]);
    EXPECT_EQ(line["guards"], first["guards"]) << "the guard stands where it stood";
    EXPECT_EQ(line["players"], first["players"]);

    line = pressUi(kGotIt);
    EXPECT_FALSE(shown(kPage));
    EXPECT_FALSE(shown("Level/Tutorial")) << "the shade goes with it";
    EXPECT_EQ(line["paused"], false) << "closed and running again in the same frame";
    frames(150);
    EXPECT_GT(line["time"].get<double>(), first["time"].get<double>() + 2.4);
    EXPECT_GT(std::abs(guardZ(line) - guardZ(first)), 0.5f) << "the guard walks again";
    // A retry does not bring it back.
    pressUi("Level/Pause");
    pressUi("Level/PausePanel/Panel/Retry");
    frames(5);
    EXPECT_FALSE(shown(kPage));
    EXPECT_EQ(line["paused"], false);
}

TEST_F(TutorialPage, ThePadsAAndBCloseItAsGotItDoes) {
    for (const char* button : {"Shoot", "Crouch"}) {
        SCOPED_TRACE(button);
        engine::World fresh;
        testing_support::TempDir folder{"tutorial-keys"};
        testing_support::loadFixtureLevel(fresh, folder, "guard-kick");
        for (int i = 0; i < 20 && !game::InGameManager::GetInstance(fresh)->gameStarted(); ++i) {
            fresh.runFrame(kDt);
        }
        ASSERT_TRUE(fresh.paused());
        testing_support::frameWithInput(
            fresh, [button](engine::Input& in) { in.setButton(button, true); });
        EXPECT_FALSE(fresh.paused());
        EXPECT_FALSE(fresh.find(kPage)->activeInHierarchy());
    }
}

TEST_F(TutorialPage, ThePausePanelComesUpOverThePageAndGoesBackToIt) {
    const ordered_json held = frames(1);
    tap("Escape", true);
    EXPECT_TRUE(shown(kPausePanel));
    EXPECT_TRUE(shown(kPage)) << "still there under the panel";
    // The panel has the keys now: A does not close the page under it.
    tap("Shoot", false);
    EXPECT_TRUE(shown(kPage));
    line = tap("Escape", true);
    EXPECT_FALSE(shown(kPausePanel));
    EXPECT_TRUE(shown(kPage));
    frames(60);
    EXPECT_EQ(line["paused"], true) << "resumed to the page, which still holds the level";
    EXPECT_EQ(line["time"], held["time"]);
    EXPECT_EQ(line["guards"], held["guards"]);

    tap("Shoot", false);
    EXPECT_FALSE(shown(kPage));
    line = frames(30);
    EXPECT_EQ(line["paused"], false);
    EXPECT_GT(line["time"].get<double>(), held["time"].get<double>());
}

// The Options panel opened from the pause panel goes with it when the pause key takes the
// player back to the page, though the level stays held.
TEST_F(TutorialPage, OptionsOpenedOverThePageCloseWithThePausePanel) {
    tap("Escape", true);
    pressUi("Level/PausePanel/Panel/Options");
    ASSERT_TRUE(shown("Level/OptionsPanel"));
    tap("Escape", true);
    EXPECT_FALSE(shown(kPausePanel));
    EXPECT_FALSE(shown("Level/OptionsPanel"));
    EXPECT_TRUE(shown(kPage));
    EXPECT_TRUE(world.paused());
}

// The member stands in the screen's middle: the page keeps out of the middle fifth of its
// height and the middle tenth of its width, and off the stick, A and B.
TEST_F(TutorialPage, SitsClearOfTheMemberAndTheThumbsControlsBothWaysUp) {
    const auto rect = [this](const char* path) { return *engine::uiScreenRect(*world.find(path)); };
    const auto overlap = [](const ScreenRect& a, const ScreenRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (const Vec2 size : {Vec2(1280.0f, 720.0f), Vec2(720.0f, 1280.0f), Vec2(800.0f, 600.0f)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        world.application().windowWidth = static_cast<int>(size.x);
        world.application().windowHeight = static_cast<int>(size.y);
        frames(1);
        const ScreenRect page = rect(kPage);
        EXPECT_GE(page.min.x, 0.0f);
        EXPECT_GE(page.min.y, 0.0f);
        EXPECT_LE(page.max.x, size.x);
        EXPECT_LE(page.max.y, size.y);
        const Vec2 middle = size * 0.5f;
        const ScreenRect member{middle - Vec2(0.05f * size.x, 0.1f * size.y),
                                middle + Vec2(0.05f * size.x, 0.1f * size.y)};
        EXPECT_FALSE(overlap(page, member))
            << "over the member: page y " << page.min.y << " to " << page.max.y;
        for (const char* control : {"Level/Joystick", "Level/A", "Level/B"}) {
            EXPECT_FALSE(overlap(page, rect(control))) << "over " << control;
        }
    }
}

}  // namespace
