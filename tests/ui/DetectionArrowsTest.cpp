// The arrows at the screen's edge toward guards about to see a member from off the screen:
// where the arrow for a point stands, for a camera of known place, and on the squad's
// fixture level, the arrow's rectangle for a guard behind the camera and, upright, one off
// to the left, while it counts, and none for a guard on the screen or one that counts
// nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../characters/SquadFixture.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/Ui.h"
#include "engine/UiLayout.h"
#include "engine/World.h"
#include "guards/EvilGard.h"
#include "ui/DetectionArrows.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using ui::ScreenEdge;

// A camera at the origin looking along +z, 60 degrees high, on a 1280 x 720 window: at
// 10 units ahead it sees 5.774 units up and down and 10.264 to either side.
TEST(EdgeArrow, StandsOnTheEdgeTowardAPointOffTheScreen) {
    engine::World world;
    auto& camera = world.createObject("Camera").addComponent<engine::Camera>();
    camera.fieldOfView = 60.0f;
    const Vec2 window{1280.0f, 720.0f};
    const float margin = 40.0f;
    struct Case {
        const char* what;
        Vec3 point;
        std::optional<ScreenEdge> edge;
        Vec2 at;
    };
    const Case cases[] = {
        {"ahead", {0.0f, 0.0f, 10.0f}, std::nullopt, {}},
        {"just inside the right edge", {10.2f, 0.0f, 10.0f}, std::nullopt, {}},
        {"just outside the right edge", {10.4f, 0.0f, 10.0f}, ScreenEdge::Right, {1240.0f, 360.0f}},
        {"far left", {-30.0f, 0.0f, 10.0f}, ScreenEdge::Left, {40.0f, 360.0f}},
        {"just inside the top edge", {0.0f, 5.7f, 10.0f}, std::nullopt, {}},
        {"just over the top edge", {0.0f, 5.85f, 10.0f}, ScreenEdge::Top, {640.0f, 40.0f}},
        {"below", {0.0f, -20.0f, 10.0f}, ScreenEdge::Bottom, {640.0f, 680.0f}},
        // Up and to the right at 45 degrees on the screen: the top edge comes first.
        {"up and right", {20.0f, 20.0f, 10.0f}, ScreenEdge::Top, {960.0f, 40.0f}},
        {"behind, to the left", {-1.0f, 0.0f, -5.0f}, ScreenEdge::Left, {40.0f, 360.0f}},
        {"behind and below", {0.0f, -1.0f, -5.0f}, ScreenEdge::Bottom, {640.0f, 680.0f}},
        {"straight behind", {0.0f, 0.0f, -5.0f}, ScreenEdge::Bottom, {640.0f, 680.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ui::EdgeArrow> arrow =
            ui::edgeArrowFor(camera, c.point, window, margin);
        ASSERT_EQ(arrow.has_value(), c.edge.has_value());
        if (arrow) {
            EXPECT_EQ(arrow->edge, *c.edge);
            EXPECT_NEAR(arrow->at.x, c.at.x, 2.0f);
            EXPECT_NEAR(arrow->at.y, c.at.y, 2.0f);
        }
    }
}

constexpr float kFloor = 0.5f;
constexpr float kMemberFeet = 0.52f;
const Vec3 kAway{19.5f, kMemberFeet, 10.0f};

// The level's camera follows member 0, looking along +x (the training levels' heading), so
// +z is the screen's left.
class DetectionArrowsTest : public testing_support::SquadLevel {
protected:
    // Member 0 at `feet`, the camera settled on it, and a guard at `guardFeet` facing +x,
    // blind until `watch` is called.
    guards::EvilGard& setUp(Vec3 feet, Vec3 guardFeet) {
        place(1, kAway);
        place(0, feet, -90.0f);
        guards::EvilGard& g = guardAt(guardFeet, 90.0f);
        frames(90);
        return g;
    }
    static void watch(guards::EvilGard& g) { g.seeDistance = 8.0f; }

    struct Shown {
        engine::ScreenRect rect;
        Vec2 points{0.0f};         ///< from the triangle's longest bar to its shortest, its tip
        engine::Vec4 color{0.0f};  ///< the triangle's
    };
    // The arrows the level screen lays out this frame.
    std::vector<Shown> arrows() const {
        const std::vector<engine::UiElement> laidOut = engine::layoutUi(world);
        auto parentName = [](const engine::UiElement& e) {
            const engine::Transform* parent = e.object->transform().parent();
            return parent != nullptr ? parent->gameObject().name() : std::string();
        };
        std::vector<Shown> shown;
        for (const engine::UiElement& arrow : laidOut) {
            if (parentName(arrow) != "DetectionArrows") {
                continue;
            }
            const engine::UiElement* shortest = nullptr;
            const engine::UiElement* longest = nullptr;
            auto length = [](const engine::UiElement& e) {
                return std::max(e.rect.size().x, e.rect.size().y);
            };
            for (const engine::UiElement& bar : laidOut) {
                if (bar.object->transform().parent() != &arrow.object->transform()) {
                    continue;
                }
                if (shortest == nullptr || length(bar) < length(*shortest)) {
                    shortest = &bar;
                }
                if (longest == nullptr || length(bar) > length(*longest)) {
                    longest = &bar;
                }
            }
            Shown s{arrow.rect};
            if (shortest != nullptr && longest != nullptr) {
                s.points = shortest->rect.centre() - longest->rect.centre();
                s.color = shortest->object->getComponent<engine::UiImage>()->color;
            }
            shown.push_back(s);
        }
        return shown;
    }
};

TEST_F(DetectionArrowsTest, AGuardBehindTheCameraGetsAnArrowOnTheBottomEdgeWhileItCounts) {
    guards::EvilGard& g = setUp({18.5f, kMemberFeet, 13.0f}, {11.0f, kFloor, 13.0f});
    EXPECT_TRUE(arrows().empty()) << "a guard that counts nothing has none";
    watch(g);
    frames(5);
    ASSERT_GT(g.canSeePlayetCount, 0);
    ASSERT_LT(g.canSeePlayetCount, 10);
    const std::vector<Shown> shown = arrows();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_GT(shown[0].points.y, std::abs(shown[0].points.x) + 5.0f) << "points down";
    EXPECT_GT(shown[0].rect.max.y, 720.0f - 80.0f) << "on the bottom edge";
    EXPECT_LE(shown[0].rect.max.y, 720.0f);
    EXPECT_GT(shown[0].rect.min.x, 0.0f);
    EXPECT_LT(shown[0].rect.max.x, 1280.0f);

    g.seeDistance = 0.0f;
    frames(1);
    EXPECT_TRUE(arrows().empty()) << "gone with the count";
}

// The "!" of a guard that has reacted is as much a warning as the "?": its arrow stays, in
// the mark's colour, as long as the mark does.
TEST_F(DetectionArrowsTest, TheArrowStaysWhileTheReactedGuardsExclamationDoes) {
    guards::EvilGard& g = setUp({18.5f, kMemberFeet, 13.0f}, {11.0f, kFloor, 13.0f});
    watch(g);
    frames(5);
    ASSERT_EQ(arrows().size(), 1u);
    const engine::Vec4 counting = arrows()[0].color;
    frames(5);
    ASSERT_EQ(g.canSeePlayetCount, 10) << "reacted";
    // Blind, and kept where it stands: a chase would bring it into the view.
    g.seeDistance = 0.0f;
    g.canChasse = false;
    const double lastSeen = g.lastTimeSawPlayer;
    frames(1);
    ASSERT_EQ(arrows().size(), 1u);
    EXPECT_NE(arrows()[0].color, counting) << "the colour of the '!'";
    while (world.time().fixedTime() - lastSeen < 0.9) {
        frames(1);
        ASSERT_EQ(arrows().size(), 1u);
    }
    while (world.time().fixedTime() - lastSeen < 1.1) {
        frames(1);
    }
    EXPECT_TRUE(arrows().empty());
}

TEST_F(DetectionArrowsTest, OnAnUprightScreenAGuardOffToTheLeftGetsAnArrowOnTheLeftEdge) {
    // Upright the view is narrow: five units to the member's side is off it.
    world.application().windowWidth = 720;
    world.application().windowHeight = 1280;
    guards::EvilGard& left = setUp({17.0f, kMemberFeet, 10.5f}, {17.0f, kFloor, 15.5f});
    left.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    // Between the camera and the member, facing him: on the screen.
    guards::EvilGard& onScreen = guardAt({13.0f, kFloor, 10.5f}, 90.0f);
    frames(1);
    watch(left);
    watch(onScreen);
    frames(5);
    ASSERT_GT(left.canSeePlayetCount, 0);
    ASSERT_GT(onScreen.canSeePlayetCount, 0);
    const std::vector<Shown> shown = arrows();
    ASSERT_EQ(shown.size(), 1u) << "only the guard off the screen";
    EXPECT_LT(shown[0].points.x, -std::abs(shown[0].points.y) - 5.0f) << "points left";
    EXPECT_GE(shown[0].rect.min.x, 0.0f);
    EXPECT_LT(shown[0].rect.min.x, 80.0f) << "on the left edge";
    EXPECT_GT(shown[0].rect.min.y, 0.0f);
    EXPECT_LT(shown[0].rect.max.y, 1280.0f);
}

}  // namespace
