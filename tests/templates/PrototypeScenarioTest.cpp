// The planning prototype played as a player plays it, through taps on the screen and its
// buttons: three blocks built in a row take the variants their neighbours give them; then,
// in planning mode, member 0 is given two walks and a crouch, Go is pressed, and the trace
// shows him walking the route and crouching at its end.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "FixtureLevel.h"
#include "TestWorld.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"
#include "templates/GameScenes.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using nlohmann::ordered_json;
using testing_support::kDt;

class PrototypeScenario : public testing::Test {
protected:
    void SetUp() override {
        world.application().windowWidth = 1280;
        world.application().windowHeight = 720;
        templates::registerGameScenes(world.scenes());
        game::InGameManager::GetInstance()->loadPrototype();
        frames(2);
        ASSERT_NE(world.find("Planning"), nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.runFrame(kDt);
        }
    }
    // A tap on the screen where the world point `p` shows: down in one frame, up in the next.
    void tapAt(Vec3 p) {
        const Vec3 s = engine::Camera::main(world)->worldToScreenPoint(p, 1280, 720);
        for (const bool down : {true, false}) {
            world.beginFrame(kDt);
            world.input().setPointer({s.x, s.y}, down);
            world.simulate();
            world.endFrame();
        }
    }
    // A press of the button at `path`, as a click would.
    void press(const std::string& path) {
        world.beginFrame(kDt);
        world.input().queueUiAction({path});
        world.simulate();
        world.endFrame();
    }
    ordered_json line() { return testing_support::traceLine(world); }
    static const ordered_json& member0(const ordered_json& l) { return l.at("humains").at(0); }

    engine::World world;
};

TEST_F(PrototypeScenario, BuildThreeInARowThenPlanTwoWalksAndACrouchAndGo) {
    // Three blocks along x in cells (9, 0, 9), (10, 0, 9) and (11, 0, 9), north of the squad.
    for (const float x : {47.0f, 52.0f, 57.0f}) {
        tapAt({x, 0.0f, 47.0f});
    }
    ordered_json l = line();
    EXPECT_EQ(l.at("cells"), 3);
    level::MapMakerWFC* loader = game::InGameManager::GetInstance()->mapMakerWFC.get();
    ASSERT_NE(loader, nullptr);
    for (const int x : {9, 10, 11}) {
        SCOPED_TRACE(x);
        const level::CellData* cell = loader->map.at(x, 0, 9);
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
    EXPECT_EQ(member0(l).at("tasks"), ordered_json::parse(R"(["Walk","Walk","Crouch"])"));
    EXPECT_EQ(member0(l).at("executeAction"), false) << "nothing runs before Go";
    press("Planning/SquadList/0/GoStop");

    // He walks past A (round the blocks if he must) to B and crouches there.
    bool passedA = false;
    for (int i = 0; i < 60 * 30; ++i) {
        world.runFrame(kDt);
        l = line();
        const ordered_json& p = member0(l).at("position");
        const Vec3 at{p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()};
        passedA = passedA || glm::distance(at, a) < 0.6f;
        if (member0(l).at("tasks").empty()) {
            break;
        }
    }
    EXPECT_TRUE(passedA) << "the first walk reached A";
    EXPECT_TRUE(member0(l).at("tasks").empty()) << "every order was carried out";
    const ordered_json& p = member0(l).at("position");
    EXPECT_LT(glm::distance(Vec3(p.at(0).get<float>(), 0.0f, p.at(2).get<float>()), b), 0.6f);
    EXPECT_EQ(member0(l).at("isCrouching"), true) << "crouched at the end of the route";
}

}  // namespace
