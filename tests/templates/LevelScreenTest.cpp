// The level screen as built: on a landscape window and on a phone held upright, the blocks
// that can show together stay inside the window and clear of each other, and the HUD's
// parts are wired where the panels look for them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "templates/GameScenes.h"

namespace {

using engine::ScreenRect;
using engine::Vec2;
using testing_support::kDt;

class LevelScreen : public testing::Test {
protected:
    void SetUp() override {
        templates::registerGameScenes(world.scenes());
        world.files().setDataFolder(LOWLIGHT_SOURCE_DATA);
        game::InGameManager::GetInstance(world)->loadTrainingLevel(6);
        for (int i = 0; i < 10 && world.find("Level") == nullptr; ++i) {
            world.runFrame(kDt);
        }
        ASSERT_NE(world.find("Level"), nullptr);
    }

    ScreenRect rect(const std::string& path) {
        engine::GameObject* o = world.find(path);
        EXPECT_NE(o, nullptr) << path;
        if (o == nullptr) {
            return {};
        }
        const auto r = engine::uiScreenRect(*o);
        EXPECT_TRUE(r.has_value()) << path;
        return r.value_or(ScreenRect{});
    }

    engine::World world;
};

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Everything that can be on the screen at once while a level runs: the widest lower
// context group (the switch's) with the climb group above it, the tip still typing, the
// tutorial page still open, and the objectives' border at its largest (four objectives).
const std::vector<std::string> kBlocks{
    "Level/Title",
    "Level/Pause",
    "Level/Panel/Squad",
    "Level/Objectives/Border",
    "Level/Tip",
    "Level/AlertCountdown",
    "Level/MiniMapFrame",
    "Level/CameraPanel",
    "Level/Weapon",
    "Level/Tutorial",
    "Level/Joystick",
    "Level/A",
    "Level/B",
    "Level/Panel/MakeNoise",
    "Level/Panel/NextWeapon",
    "Level/Panel/RunWalk",
    "Level/DangerView",
    "Level/Panel/ClimbGroup",
    "Level/Panel/SwitchGroup",
};

TEST_F(LevelScreen, BlocksStayInsideTheWindowAndClearOfEachOtherBothWaysUp) {
    world.find("Level/Objectives/Border")->getComponent<engine::UiRect>()->offsetMax.y =
        -(110.0f - 40.0f * 4.0f);
    for (const Vec2 window : {Vec2(1280, 720), Vec2(720, 1280)}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        world.application().windowWidth = static_cast<int>(window.x);
        world.application().windowHeight = static_cast<int>(window.y);
        std::vector<ScreenRect> rects;
        for (const std::string& path : kBlocks) {
            const ScreenRect r = rect(path);
            EXPECT_TRUE(r.min.x >= 0.0f && r.min.y >= 0.0f && r.max.x <= window.x &&
                        r.max.y <= window.y)
                << path << " leaves the window";
            rects.push_back(r);
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(overlap(rects[i], rects[j])) << kBlocks[i] << " and " << kBlocks[j];
            }
        }
        // The stick and A keep to the bottom corners, where the thumbs rest.
        EXPECT_LT(rect("Level/Joystick").min.x, 0.1f * window.x);
        EXPECT_GT(rect("Level/Joystick").max.y, 0.9f * window.y);
        EXPECT_GT(rect("Level/A").max.x, 0.9f * window.x);
        EXPECT_GT(rect("Level/A").max.y, 0.9f * window.y);
    }
}

// The panels find their parts by position in the tree: every ammunition slot's filled image
// is the first grandchild of its first child, one tutorial page per training level, and the
// switch group is the grandparent of its last marker.
TEST_F(LevelScreen, TheHudPartsSitWhereThePanelsLookForThem) {
    const engine::Transform* slots =
        world.find("Level/Weapon/Slots") ? &world.find("Level/Weapon/Slots")->transform() : nullptr;
    ASSERT_NE(slots, nullptr);
    EXPECT_GE(slots->children().size(), 15u);
    for (const engine::Transform* slot : slots->children()) {
        ASSERT_FALSE(slot->children().empty());
        ASSERT_FALSE(slot->children()[0]->children().empty());
        EXPECT_NE(slot->children()[0]->children()[0]->gameObject().getComponent<engine::UiImage>(),
                  nullptr);
    }
    EXPECT_EQ(world.find("Level/Tutorial")->transform().children().size(), 7u);

    const game::GameControler* rules = game::InGameManager::GetInstance(world)->gameControler.get();
    ASSERT_NE(rules, nullptr);
    ASSERT_TRUE(rules->btnSwitchEnd);
    EXPECT_EQ(rules->btnSwitchEnd->transform().parent()->parent(),
              &world.find("Level/Panel/SwitchGroup")->transform());
    for (const char* panel : {"Level/MissionCompleted", "Level/MissionFailed", "Level/RetryDialog",
                              "Level/PausePanel"}) {
        EXPECT_FALSE(world.find(panel)->activeInHierarchy()) << panel;
    }
}

}  // namespace
