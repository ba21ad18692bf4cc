// The map click dispatcher: a press on buildable ground reaches construction through the
// hub, and nothing reaches it while the pointer is over the order controls.

#include <gtest/gtest.h>

#include <vector>

#include "PhysicsWorld.h"
#include "TestWorld.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "game/GameClickActions.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"

namespace {

using engine::Vec3;
using game::InGameManager;
using testing_support::kDt;

// A level loader that only notes the construction clicks it is sent.
class ClickNotingLoader : public level::MapMakerWFC {
public:
    std::vector<Vec3> clicks;
    void mapClicked(Vec3 position, bool random) override {
        EXPECT_FALSE(random) << "the hub always asks for a block";
        clicks.push_back(position);
    }
};

class CountingClickActions : public game::GameClickActions {
public:
    int planningClicks = 0;

protected:
    void planningClick() override { ++planningClicks; }
};

// A buildable floor with its top at y = 0 from (0, 0) to (24, 16), and the main camera 20
// above its middle looking straight down, so the middle of the window shows (12, 0, 8).
class ClickWorld : public testing::Test {
protected:
    void SetUp() override {
        testing_support::box(world, {0.0f, -1.0f, 0.0f}, {24.0f, 0.0f, 16.0f}, "ground", false,
                             "Buildable");
        // A block standing on the ground off the middle: not buildable, seen from above.
        testing_support::box(world, {20.0f, 0.0f, 2.0f}, {23.0f, 3.0f, 5.0f});
        engine::GameObject& eye = world.createObject("Main Camera");
        eye.transform().setPosition({12.0f, 20.0f, 8.0f});
        eye.transform().lookAt({12.0f, 0.0f, 8.001f});
        eye.addComponent<engine::Camera>();
        loader = &world.createObject("MapMaker").addComponent<ClickNotingLoader>();
        actions = &world.createObject("GameClickActions").addComponent<CountingClickActions>();
        world.runFrame(kDt);
    }

    // One frame with the pointer at `pixel`, held down or not.
    void frameWithPointer(engine::Vec2 pixel, bool down) {
        world.beginFrame(kDt);
        world.input().setPointer(pixel, down);
        world.simulate();
        world.endFrame();
    }
    void pressAndRelease(engine::Vec2 pixel) {
        frameWithPointer(pixel, true);
        frameWithPointer(pixel, false);
    }

    const engine::Vec2 middle{640.0f, 360.0f};
    engine::World world;
    ClickNotingLoader* loader = nullptr;
    CountingClickActions* actions = nullptr;
};

TEST_F(ClickWorld, APressOnBuildableGroundPlacesAtTheHitPointOnce) {
    frameWithPointer(middle, true);
    frameWithPointer(middle, true);  // held: no second click
    frameWithPointer(middle, false);
    ASSERT_EQ(loader->clicks.size(), 1u);
    EXPECT_LT(glm::distance(loader->clicks[0], Vec3(12.0f, 0.0f, 8.0f)), 0.01f);
    EXPECT_EQ(actions->planningClicks, 0);
}

TEST_F(ClickWorld, OnlyBuildableGroundWithinReachTakesTheClick) {
    const engine::Camera* eye = engine::Camera::main(world);
    ASSERT_NE(eye, nullptr);
    // The ray to this ground point passes through the block, which does not stop it.
    pressAndRelease(engine::Vec2(eye->worldToScreenPoint({21.5f, 0.0f, 3.5f}, 1280, 720)));
    ASSERT_EQ(loader->clicks.size(), 1u);
    EXPECT_LT(glm::distance(loader->clicks[0], Vec3(21.5f, 0.0f, 3.5f)), 0.05f);
    pressAndRelease(engine::Vec2(eye->worldToScreenPoint({-3.0f, 0.0f, 8.0f}, 1280, 720)));
    EXPECT_EQ(loader->clicks.size(), 1u);

    // Beyond 100 units from the camera the ground is out of reach.
    world.find("Main Camera")->transform().setPosition({12.0f, 101.0f, 8.0f});
    pressAndRelease(middle);
    EXPECT_EQ(loader->clicks.size(), 1u);
}

TEST_F(ClickWorld, TheHubFlagsChooseConstructionPlanningOrNothing) {
    struct Case {
        bool aboutToInteract;
        bool constructionMode;
        std::size_t clicks;
        int planningFrames;  // planning runs every frame it is chosen, pressed or not
    };
    const Case cases[] = {
        {true, true, 0, 0},
        {true, false, 0, 0},
        {false, true, 1, 0},
        {false, false, 0, 2},
    };
    InGameManager* hub = InGameManager::GetInstance();
    for (const Case& c : cases) {
        loader->clicks.clear();
        actions->planningClicks = 0;
        hub->UI_AboutToInteract = c.aboutToInteract;
        hub->constructionMode = c.constructionMode;
        pressAndRelease(middle);
        EXPECT_EQ(loader->clicks.size(), c.clicks)
            << c.aboutToInteract << " " << c.constructionMode;
        EXPECT_EQ(actions->planningClicks, c.planningFrames)
            << c.aboutToInteract << " " << c.constructionMode;
    }
}

}  // namespace
