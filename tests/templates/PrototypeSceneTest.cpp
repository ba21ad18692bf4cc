// The planning prototype as built: its squad, list entries and buttons are in place, a tap
// on the ground in build mode places a block where the tap lands, after the switch to
// planning a tap plans a walk whose route arrives, and a whole build-plan-Go run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FixtureLevel.h"
#include "TestWorld.h"
#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapLoader.h"
#include "level/MapMakerWFC.h"
#include "orders/Humain.h"
#include "templates/GameScenes.h"
#include "ui/ConstructionModeToggle.h"
#include "ui/goStopActions.h"
#include "ui/playerIconUiSelected.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using testing_support::kDt;

class PrototypeScene : public testing::Test {
protected:
    void SetUp() override {
        world.application().windowWidth = 1280;
        world.application().windowHeight = 720;
        templates::registerGameScenes(world.scenes());
        game::InGameManager::GetInstance(world)->loadPrototype();
        world.runFrame(kDt);
        world.runFrame(kDt);
        ASSERT_NE(world.find("Planning"), nullptr);
        hub = game::InGameManager::GetInstance(world);
    }

    // A frame with the pointer at `at`, down or up, as the window's input writes it.
    void pointerFrame(Vec2 at, bool down) {
        world.beginFrame(kDt);
        world.input().setPointer(at, down);
        world.simulate();
        world.endFrame();
    }
    // A tap: down in one frame, up in the next.
    void tap(Vec2 at) {
        pointerFrame(at, true);
        pointerFrame(at, false);
    }

    // Where the world point `p` shows on the screen.
    Vec2 onScreen(Vec3 p) {
        const engine::Camera* view = engine::Camera::main(world);
        const Vec3 s = view->worldToScreenPoint(p, 1280, 720);
        return {s.x, s.y};
    }
    void tapAt(Vec3 p) { tap(onScreen(p)); }
    // A press of the button at `path`, as a click would; the frame's trace line.
    nlohmann::ordered_json press(const std::string& path) {
        return testing_support::frameWithInput(
            world, [&](engine::Input& in) { in.queueUiAction({path}); });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.runFrame(kDt);
        }
    }
    nlohmann::ordered_json line() { return testing_support::traceLine(world); }
    static const nlohmann::ordered_json& member0(const nlohmann::ordered_json& l) {
        return l.at("humains").at(0);
    }

    engine::World world;
    game::InGameManager* hub = nullptr;
};

TEST_F(PrototypeScene, BuildsTheSquadItsListEntriesAndTheButtons) {
    ASSERT_TRUE(hub->m_MapLoader);
    ASSERT_EQ(hub->m_MapLoader->players.size(), 6u);
    for (const auto& member : hub->m_MapLoader->players) {
        ASSERT_TRUE(member);
        EXPECT_TRUE(member->lineRender && member->lineRenderLighter && member->anim &&
                    member->feetForPathing && member->circleUnderPlayer);
    }
    EXPECT_EQ(hub->m_currentHumain.get(), hub->m_MapLoader->players[0].get());
    for (int i = 0; i < 5; ++i) {
        const std::string entry = "Planning/SquadList/" + std::to_string(i);
        ASSERT_NE(world.find(entry), nullptr) << entry;
        EXPECT_NE(world.find(entry)->getComponent<ui::playerIconUiSelected>(), nullptr);
        engine::GameObject* goStop = world.find(entry + "/GoStop");
        ASSERT_NE(goStop, nullptr) << entry;
        EXPECT_NE(goStop->getComponent<ui::goStopActions>(), nullptr);
        EXPECT_EQ(goStop->getComponent<engine::UiButton>()->label, "Go");
    }
    EXPECT_EQ(world.find("Planning/SquadList/5"), nullptr);
    for (const char* order : {"Walk", "Crouch", "Stand", "Look", "Stop"}) {
        const auto* b = world.find(std::string("Planning/Orders/") + order);
        ASSERT_NE(b, nullptr) << order;
        EXPECT_EQ(b->getComponent<engine::UiButton>()->handler,
                  std::string("playerUi") + order + "ActionSelected");
    }
    auto* toggle = world.find("Planning/Mode/Toggle")->getComponent<engine::UiButton>();
    EXPECT_EQ(toggle->label, "Mode: Build");
    ASSERT_TRUE(toggle->press());
    EXPECT_FALSE(hub->constructionMode);
    EXPECT_EQ(toggle->label, "Mode: Plan");
    ASSERT_TRUE(toggle->press());
    EXPECT_TRUE(hub->constructionMode);
}

TEST_F(PrototypeScene, ATapOnTheGroundInBuildModeClaimsTheCellUnderIt) {
    const Vec3 ground{42.4f, 0.0f, 47.9f};  // cell (8, 0, 9), clear of the panels
    const Vec2 at = onScreen(ground);
    level::MapMakerWFC* loader = hub->mapMakerWFC.get();
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(loader->map.at(8, 0, 9), nullptr);
    tap(at);
    level::CellData* cell = loader->map.at(8, 0, 9);
    ASSERT_NE(cell, nullptr) << "tapped at " << at.x << ", " << at.y;
    EXPECT_EQ(cell->currentObjCode, 5) << "a lone block";
    ASSERT_TRUE(cell->gObj);
    EXPECT_EQ(cell->gObj->transform().position(), Vec3(40.0f, 0.0f, 45.0f));
}

TEST_F(PrototypeScene, ATapOnAPanelOverTheGroundBuildsNothing) {
    // The titles of the squad list and the order row, and the mode panel's help line:
    // ground lies under each.
    for (const char* panel :
         {"Planning/Squad/Title", "Planning/Orders/Title", "Planning/Mode/Help"}) {
        SCOPED_TRACE(panel);
        const auto rect = engine::uiScreenRect(*world.find(panel));
        ASSERT_TRUE(rect.has_value());
        const Vec2 at = rect->centre();
        const engine::Ray ray = engine::Camera::main(world)->screenPointToRay(at, 1280, 720);
        ASSERT_LT(ray.direction.y, 0.0f);
        const Vec3 under = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
        const auto x = static_cast<int>(under.x / 5.0f);
        const auto z = static_cast<int>(under.z / 5.0f);
        ASSERT_TRUE(x >= 0 && x < 20 && z >= 0 && z < 20) << "on the ground";
        tap(at);
        EXPECT_EQ(hub->mapMakerWFC->map.at(x, 0, z), nullptr);
        // Off the panel again, map taps count.
        pointerFrame(onScreen({42.4f, 0.0f, 47.9f}), false);
        EXPECT_FALSE(hub->UI_AboutToInteract);
    }
}

TEST_F(PrototypeScene, PlanningBeginsWithRoutesOnTheGroundThatGoRoundTheBlocksBuilt) {
    // A block across the way east of member 0, at (50, 0, 50), clear of member 2 at
    // (55, 0, 50): cell (12, 0, 9) covers x 60 to 65, z 45 to 50.
    tap(onScreen({62.5f, 0.0f, 47.5f}));
    ASSERT_NE(hub->mapMakerWFC->map.at(12, 0, 9), nullptr);
    world.find("Planning/Mode/Toggle")->getComponent<engine::UiButton>()->press();
    ASSERT_FALSE(hub->constructionMode);

    orders::Humain& member = *hub->m_MapLoader->players[0];
    const Vec3 beyond{68.0f, 0.0f, 47.5f};
    member.AddWayPoint(beyond);
    for (int i = 0; i < 60 && !member.targetWalkTask->pathCalculated; ++i) {
        world.runFrame(kDt);
    }
    ASSERT_TRUE(member.targetWalkTask->pathCalculated);
    const std::vector<Vec3>& route = member.targetWalkTask->patrolWayPoints;
    ASSERT_FALSE(route.empty());
    EXPECT_NEAR(route.back().x, beyond.x, 0.3f);
    EXPECT_NEAR(route.back().z, beyond.z, 0.3f);
    bool passesTheBlock = false;
    for (const Vec3& p : route) {
        EXPECT_FALSE(p.x > 60.2f && p.x < 64.8f && p.z > 45.2f && p.z < 49.8f)
            << "a waypoint inside the block at " << p.x << ", " << p.z;
        passesTheBlock = passesTheBlock || p.z < 45.0f || p.z > 50.0f;
    }
    EXPECT_TRUE(passesTheBlock) << "the route goes round the block";
}

// A tap on the ground in any of the four cells whose corner member 0 stands on, at
// (50, 0, 50), builds nothing: each would close over part of him.
TEST_F(PrototypeScene, NoBlockIsBuiltOverAMember) {
    for (const Vec3 at : {Vec3(47.5f, 0.0f, 47.5f), Vec3(52.0f, 0.0f, 47.5f),
                          Vec3(47.5f, 0.0f, 52.0f), Vec3(52.0f, 0.0f, 52.0f)}) {
        tapAt(at);
    }
    EXPECT_EQ(line().at("cells"), 0);
    tapAt({42.4f, 0.0f, 47.9f});
    EXPECT_EQ(line().at("cells"), 1) << "a cell clear of the squad";
}

// In planning, a tap on a built block plans a walk that cannot be walked: as soon as its
// route comes back with none, the end of the route turns into the red "No route" mark,
// and Walk queues nothing. A tap on open ground then plans a walk that Walk queues.
TEST_F(PrototypeScene, AWalkOntoABlockIsMarkedNoRouteAndWalkRefusesIt) {
    const Vec3 onBlock{62.5f, 0.0f, 47.5f};  // cell (12, 0, 9)
    tapAt(onBlock);
    ASSERT_EQ(line().at("cells"), 1);
    press("Planning/Mode/Toggle");
    tapAt(onBlock);
    frames(3);
    engine::GameObject* handles = world.find("Path1");
    ASSERT_NE(handles, nullptr);
    ASSERT_EQ(handles->transform().children().size(), 1u);
    const engine::Transform& mark = *handles->transform().children()[0];
    EXPECT_LT(glm::distance(mark.position(), onBlock), 0.05f);
    const engine::Transform* red = mark.find("NoRoute");
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->gameObject().activeInHierarchy());
    EXPECT_FALSE(mark.find("Reachable")->gameObject().activeInHierarchy());
    const engine::Transform* words = red->find("Text");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->gameObject().getComponent<engine::TextMesh>()->text, "No route");
    press("Planning/Orders/Walk");
    frames(3);
    EXPECT_TRUE(member0(line()).at("tasks").empty());

    tapAt({45.0f, 0.0f, 55.0f});
    frames(3);
    ASSERT_EQ(handles->transform().children().size(), 1u) << "the new plan's mark only";
    const engine::Transform& reachable = *handles->transform().children()[0];
    EXPECT_TRUE(reachable.find("Reachable")->gameObject().activeInHierarchy());
    EXPECT_FALSE(reachable.find("NoRoute")->gameObject().activeInHierarchy());
    press("Planning/Orders/Walk");
    EXPECT_EQ(member0(line()).at("tasks"), nlohmann::ordered_json::parse(R"(["Walk"])"));
}

// Members 0, 3, 4 and 5 stand on one spot, (50, 0, 50); member 2 alone at (55, 0, 50). A tap
// on a stack that holds the selected member selects the next index in it, wrapping; a tap
// on a stack without him selects its lowest index.
TEST_F(PrototypeScene, RepeatedTapsOnAStackStepThroughItsMembersInIndexOrder) {
    press("Planning/Mode/Toggle");
    const Vec3 stack{50.0f, 1.0f, 50.0f};
    const Vec3 alone{55.0f, 1.0f, 50.0f};
    struct Case {
        const char* what;
        int selected;
        Vec3 tapped;
        std::vector<int> selects;
    };
    const Case cases[] = {
        {"from 0 in the stack: on to 3, 4, 5, back to 0", 0, stack, {3, 4, 5, 0, 3}},
        {"from 5, the last: back to 0", 5, stack, {0}},
        {"from 1, not in the stack: its lowest first", 1, stack, {0, 3}},
        {"a member standing alone stays chosen", 0, alone, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hub->playerSelected(c.selected);
        std::vector<int> got;
        for (size_t i = 0; i < c.selects.size(); ++i) {
            tapAt(c.tapped);
            got.push_back(hub->squadIndexOf(*hub->m_currentHumain));
        }
        EXPECT_EQ(got, c.selects);
    }
}

// Every member shows its index over its head and a ring of its own colour; the stack's
// labels stand side by side in index order, and the chosen member's ring is the largest
// and the thickest, whoever he is.
TEST_F(PrototypeScene, EachMemberShowsItsIndexAndRingColourAndTheChosenOneStandsOut) {
    press("Planning/Mode/Toggle");
    const auto& members = hub->m_MapLoader->players;
    const auto label = [&](size_t i) {
        return members[i]
            ->transform()
            .find("IndexLabel")
            ->gameObject()
            .getComponent<engine::TextMesh>();
    };
    for (size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(label(i)->text, std::to_string(i));
        for (size_t j = 0; j < i; ++j) {
            const Vec4 a = members[i]->circleUnderPlayerLighter->startColor;
            const Vec4 b = members[j]->circleUnderPlayerLighter->startColor;
            EXPECT_GT(glm::distance(Vec3(a), Vec3(b)), 0.25f) << "rings " << i << " and " << j;
        }
    }
    float lastX = -1.0f;
    for (const size_t i : {0u, 3u, 4u, 5u}) {
        const float x = onScreen(label(i)->transform().position()).x;
        EXPECT_GT(x, lastX + 30.0f) << "label " << i << " right of the one before, apart";
        lastX = x;
    }

    for (const int chosen : {0, 3}) {
        SCOPED_TRACE(chosen);
        press("Planning/SquadList/" + std::to_string(chosen));
        frames(1);
        const engine::LineRenderer& ring = *members[chosen]->circleUnderPlayer;
        for (size_t i = 0; i < members.size(); ++i) {
            if (static_cast<int>(i) == chosen) {
                continue;
            }
            const engine::LineRenderer& other = *members[i]->circleUnderPlayer;
            EXPECT_GT(ring.transform().localScale().x, other.transform().localScale().x) << i;
            EXPECT_GT(ring.startWidth, other.startWidth) << i;
            EXPECT_GT(ring.startColor.a, other.startColor.a) << i;
        }
        EXPECT_GT(label(chosen)->characterSize, label(chosen == 0 ? 3 : 0)->characterSize);
    }
}

// Played as a player plays it, through taps on the screen and the buttons: three blocks
// built in a row take the variants their neighbours give them; then, in planning mode,
// member 0 is given two walks and a crouch, Go is pressed, and the trace shows him walking
// the route and crouching at its end.
TEST_F(PrototypeScene, BuildThreeInARowThenPlanTwoWalksAndACrouchAndGo) {
    // Three blocks along x in cells (9, 0, 12), (10, 0, 12) and (11, 0, 12), a cell north of
    // the squad: clear of every member, so none is refused.
    for (const float x : {47.0f, 52.0f, 57.0f}) {
        tapAt({x, 0.0f, 62.0f});
    }
    nlohmann::ordered_json l = line();
    EXPECT_EQ(l.at("cells"), 3);
    level::MapMakerWFC* loader = game::InGameManager::GetInstance(world)->mapMakerWFC.get();
    ASSERT_NE(loader, nullptr);
    for (const int x : {9, 10, 11}) {
        SCOPED_TRACE(x);
        const level::CellData* cell = loader->map.at(x, 0, 12);
        ASSERT_NE(cell, nullptr);
        // A neighbour east or west only, or both, falls to the last rule of the table.
        EXPECT_EQ(cell->currentObjCode, 0);
    }

    // Planning: member 0 from the list, a walk to A, a walk on to B, a crouch, Go.
    press("Planning/Mode/Toggle");
    EXPECT_EQ(line().at("constructionMode"), false);
    press("Planning/SquadList/0");
    const Vec3 a{50.0f, 0.0f, 55.0f};
    const Vec3 b{44.0f, 0.0f, 55.0f};
    tapAt(a);
    press("Planning/Orders/Walk");
    tapAt(b);
    press("Planning/Orders/Walk");
    press("Planning/Orders/Crouch");
    frames(30);  // the routes are answered
    l = line();
    EXPECT_EQ(member0(l).at("tasks"), nlohmann::ordered_json::parse(R"(["Walk","Walk","Crouch"])"));
    EXPECT_EQ(member0(l).at("executeAction"), false) << "nothing runs before Go";
    press("Planning/SquadList/0/GoStop");

    // He walks past A (round the blocks if he must) to B and crouches there.
    bool passedA = false;
    for (int i = 0; i < 60 * 30; ++i) {
        world.runFrame(kDt);
        l = line();
        const nlohmann::ordered_json& p = member0(l).at("position");
        const Vec3 at{p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()};
        passedA = passedA || glm::distance(at, a) < 0.6f;
        if (member0(l).at("tasks").empty()) {
            break;
        }
    }
    EXPECT_TRUE(passedA) << "the first walk reached A";
    EXPECT_TRUE(member0(l).at("tasks").empty()) << "every order was carried out";
    const nlohmann::ordered_json& p = member0(l).at("position");
    EXPECT_LT(glm::distance(Vec3(p.at(0).get<float>(), 0.0f, p.at(2).get<float>()), b), 0.6f);
    EXPECT_EQ(member0(l).at("isCrouching"), true) << "crouched at the end of the route";
}

}  // namespace
