// The level screen as built: on landscape windows of two shapes and on a phone held upright,
// with five objectives and four members, the blocks that can show together stay inside the
// window and clear of each other and the objective rows stack inside their border; and the
// HUD's parts are wired where the panels look for them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FixtureLevel.h"
#include "HudPanelPaths.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "engine/Ui.h"
#include "engine/UiLayout.h"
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

    engine::World world;
};

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

ScreenRect rectOf(engine::World& world, const std::string& path) {
    engine::GameObject* o = world.find(path);
    EXPECT_NE(o, nullptr) << path;
    if (o == nullptr) {
        return {};
    }
    const auto r = engine::uiScreenRect(*o);
    EXPECT_TRUE(r.has_value()) << path;
    return r.value_or(ScreenRect{});
}

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

/// The hud fixture: five objectives listed with the goal third (never be detected, kill at
/// least 1, reach the goal, kill no one, at least 3 survive) and the whole squad of four.
class FullHud : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::startFixtureLevel(world, data, "hud"));
        // The squad buttons and the objectives refresh every 5 and 11 GUI passes.
        frames(12);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.runFrame(kDt);
        }
    }
    /// Lays the screen out on a window of `size`, with a refresh of the objectives on it;
    /// upright, with the HUD tab open, so the panels folded behind it show.
    void window(Vec2 size) {
        world.application().windowWidth = static_cast<int>(size.x);
        world.application().windowHeight = static_cast<int>(size.y);
        frames(1);
        const engine::GameObject* tab = world.find("Level/HudTab");
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->activeInHierarchy(), size.y > size.x) << "the tab is for upright windows";
        const bool open = world.find("Level/Objectives")->activeInHierarchy();
        if (tab->activeInHierarchy() && !open) {
            world.input().queueUiAction({"Level/HudTab"});
        }
        frames(11);
    }
    ScreenRect rect(const std::string& path) { return rectOf(world, path); }

    testing_support::TempDir data{"hud-layout"};
    engine::World world;
};

const Vec2 kWindows[] = {{1280.0f, 720.0f}, {720.0f, 1280.0f}, {800.0f, 600.0f}};

// Everything that can be on the screen at once while a level runs, with the tip still typing
// and the objectives' border grown to five lines. (The tutorial page holds the level while
// it is open, over a shade: tests/ui/TutorialPageTest.)
const std::vector<std::string> kBlocks = testing_support::hudPanelPaths();

bool takeTurns(const std::string& a, const std::string& b) {
    const auto lower = [](const std::string& p) {
        return p == "Level/Panel/SwitchGroup" || p == "Level/Panel/GunPointGroup" ||
               p == "Level/Panel/LaserGroup";
    };
    return lower(a) && lower(b);
}

TEST_F(FullHud, BlocksStayInsideTheWindowAndClearOfEachOtherAtEverySize) {
    for (const Vec2 size : kWindows) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        window(size);
        std::vector<ScreenRect> rects;
        for (const std::string& path : kBlocks) {
            // The tab shows only upright; elsewhere it holds no room.
            const ScreenRect r =
                path == "Level/HudTab" && size.y < size.x ? ScreenRect{} : rect(path);
            EXPECT_TRUE(inside(r, {Vec2(0.0f), size})) << path << " leaves the window";
            rects.push_back(r);
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                if (!takeTurns(kBlocks[i], kBlocks[j])) {
                    EXPECT_FALSE(overlap(rects[i], rects[j]))
                        << kBlocks[i] << " and " << kBlocks[j];
                }
            }
        }
        // The stick and A keep to the bottom corners, where the thumbs rest.
        EXPECT_LT(rect("Level/Joystick").min.x, 0.1f * size.x);
        EXPECT_GT(rect("Level/Joystick").max.y, 0.9f * size.y);
        EXPECT_GT(rect("Level/A").max.x, 0.9f * size.x);
        EXPECT_GT(rect("Level/A").max.y, 0.9f * size.y);
        // All four squad buttons show, none under the objectives.
        for (const char* member : {"Black", "White", "Blue", "Yellow"}) {
            const std::string path = std::string("Level/Panel/Squad/") + member;
            EXPECT_TRUE(world.find(path)->activeInHierarchy()) << member;
            EXPECT_FALSE(overlap(rect(path), rect("Level/Objectives/Border"))) << member;
        }
    }
}

// The goal's line, then the four rows in the level's order, each line under the last, none
// over another, all inside the border, and a line tall enough for its text, at every size.
TEST_F(FullHud, ObjectiveRowsStackInTheLevelsOrderInsideTheirBorderAtEverySize) {
    const std::vector<std::string> lines{"ReachTheGoal", "NoDetection", "KillAtLeast", "NoKill",
                                         "AtLeastPlayerSurvive"};
    for (const Vec2 size : kWindows) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        window(size);
        const ScreenRect border = rect("Level/Objectives/Border");
        const float scale = engine::layoutUi(world).front().scale;
        float above = border.min.y;
        for (const std::string& line : lines) {
            const std::string path = "Level/Objectives/Border/" + line;
            ASSERT_TRUE(world.find(path)->activeInHierarchy()) << line;
            const ScreenRect r = rect(path);
            EXPECT_GE(r.min.y, above) << line << " is not under the line before it";
            EXPECT_TRUE(inside(r, border)) << line << " hangs out of the border";
            EXPECT_TRUE(inside(rect(path + "/CheckMark"), r)) << line;
            // The row's text is 20 px high: it needs a line of at least 24.
            EXPECT_GE(r.size().y / scale, 24.0f) << line;
            above = r.max.y;
        }
    }
}

// After an alert the never-be-detected row's mark turns red, and nothing drawn after it
// covers it.
TEST_F(FullHud, AfterAnAlertTheNoDetectionMarkIsRedAndInSight) {
    game::InGameManager::GetInstance(world)->gameControler->setAlert();
    for (const Vec2 size : kWindows) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        window(size);
        const engine::GameObject* mark =
            world.find("Level/Objectives/Border/NoDetection/CheckMark");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getComponent<engine::UiImage>()->color,
                  engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
        const std::vector<engine::UiElement> drawn = engine::layoutUi(world);
        const auto at =
            std::find_if(drawn.begin(), drawn.end(),
                         [mark](const engine::UiElement& e) { return e.object == mark; });
        ASSERT_NE(at, drawn.end()) << "the mark is not drawn";
        for (auto e = at + 1; e != drawn.end(); ++e) {
            const bool paints = e->object->getComponent<engine::UiImage>() != nullptr ||
                                e->object->getComponent<engine::UiText>() != nullptr ||
                                e->object->getComponent<engine::UiButton>() != nullptr;
            if (paints && e->object->getComponent<engine::UiImage>() != nullptr &&
                e->object->getComponent<engine::UiImage>()->color.a == 0.0f) {
                continue;
            }
            EXPECT_FALSE(paints && overlap(e->rect, at->rect))
                << e->object->name() << " is drawn over the red mark";
        }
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
