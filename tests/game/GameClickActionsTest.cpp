// The map click dispatcher: a press on buildable ground reaches construction through the
// hub, and nothing reaches it while the pointer is over the order controls. With
// construction off, a tap selects the member under it or plans the selected member's walk
// to the walkable ground under it, marked by a waypoint handle.

#include <gtest/gtest.h>

#include <vector>

#include "PhysicsWorld.h"
#include "TestWorld.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/GameClickActions.h"
#include "game/InGameManager.h"
#include "guards/PathCalculator.h"
#include "level/MapMakerWFC.h"
#include "nav/NavGraph.h"
#include "nav/PathRequester.h"
#include "orders/PlanningMember.h"
#include "orders/SceneObjectCreator.h"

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
    InGameManager* hub = InGameManager::GetInstance(world);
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

// [SECTION] Planning taps ---------------------------------------------------------------------

// Walkable ground from (0, 0) to (24, 16) with its top at y = 0, seen straight down from 20
// above its middle; a route service over it; a planning member standing at (4, 0, 4) whose
// body (a child on the "Player" layer) is what taps find; and a waypoint-handle maker whose
// handles take taps on the "PathHandle" layer. Construction mode is off.
class PlanningTapWorld : public testing::Test {
protected:
    void SetUp() override {
        testing_support::box(world, {0.0f, -1.0f, 0.0f}, {24.0f, 0.0f, 16.0f}, "ground", false,
                             "Walkable");
        auto& graph = world.createObject("Pathfinder").addComponent<nav::NavGraph>();
        ASSERT_TRUE(graph.scan());
        engine::GameObject& queue = world.createObject("PathCalculator");
        queue.addComponent<guards::PathCalculator>();
        queue.addComponent<nav::PathRequester>().graph = &graph;

        engine::GameObject& eye = world.createObject("Main Camera");
        eye.transform().setPosition({12.0f, 20.0f, 8.0f});
        eye.transform().lookAt({12.0f, 0.0f, 8.001f});
        camera = &eye.addComponent<engine::Camera>();

        member = &testing_support::planningMember(world, kMemberFeet);
        engine::GameObject& body = testing_support::box(
            world, {3.5f, 0.0f, 3.5f}, {4.5f, 2.0f, 4.5f}, "Body", false, "Player");
        body.transform().setParent(&member->transform(), true);

        handles = &world.createObject("Path1");
        auto& creator =
            world.createObject("SceneObjectCreator").addComponent<orders::SceneObjectCreator>();
        creator.path1Transform = handles;
        creator.playerPathHandler = engine::Template("Handle", [](engine::GameObject& root) {
            root.setLayer(engine::Layers::nameToLayer("PathHandle"));
            root.addComponent<engine::BoxCollider>().setSize({1.0f, 1.0f, 1.0f});
        });

        actions = &world.createObject("GameClickActions").addComponent<game::GameClickActions>();
        hub().constructionMode = false;
        world.runFrame(kDt);
    }

    InGameManager& hub() { return *InGameManager::GetInstance(world); }

    // A press and release on the window pixel that shows world point `at`.
    void tapAt(Vec3 at) {
        const engine::Vec2 pixel(camera->worldToScreenPoint(at, 1280, 720));
        for (const bool down : {true, false}) {
            world.beginFrame(kDt);
            world.input().setPointer(pixel, down);
            world.simulate();
            world.endFrame();
        }
    }

    std::vector<Vec3> handlePositions() const {
        std::vector<Vec3> at;
        for (const engine::Transform* h : handles->transform().children()) {
            at.push_back(h->position());
        }
        return at;
    }

    static constexpr Vec3 kMemberFeet{4.0f, 0.0f, 4.0f};
    static constexpr Vec3 kA{16.0f, 0.0f, 6.0f};
    static constexpr Vec3 kB{10.0f, 0.0f, 12.0f};

    engine::LogCapture log;
    engine::World world;
    engine::Camera* camera = nullptr;
    orders::Humain* member = nullptr;
    engine::GameObject* handles = nullptr;
    game::GameClickActions* actions = nullptr;
};

void expectNear(Vec3 got, Vec3 want, float tolerance = 0.05f) {
    EXPECT_LT(glm::distance(got, want), tolerance) << got.x << "," << got.y << "," << got.z;
}

TEST_F(PlanningTapWorld, GroundTapsOnlyRecordThePointUntilAMemberIsTapped) {
    tapAt(kA);
    EXPECT_TRUE(hub().isLastMapClicked);
    expectNear(hub().lastMapClicked, kA);
    EXPECT_FALSE(member->targetWalkTask) << "nobody is selected yet";
    EXPECT_TRUE(handlePositions().empty());

    tapAt(kMemberFeet);
    EXPECT_EQ(actions->currentHumain.get(), member) << "found from its body, a child";
    EXPECT_EQ(hub().m_currentHumain.get(), member);
    EXPECT_GT(hub().lastMapClicked.y, 0.5f) << "the point on its body";
    EXPECT_FALSE(member->targetWalkTask);
}

TEST_F(PlanningTapWorld, AGroundTapPlansTheSelectedMembersWalkAndMarksItWithOneHandle) {
    tapAt(kMemberFeet);
    tapAt(kA);
    ASSERT_TRUE(member->targetWalkTask);
    expectNear(member->targetWalkTask->destPoint, kA);
    EXPECT_TRUE(member->ActionsToDo.empty()) << "planned, not queued";
    std::vector<Vec3> marked = handlePositions();
    ASSERT_EQ(marked.size(), 1u);
    expectNear(marked[0], kA);

    // The handle lies over the ground it marks: a tap on it records the point only.
    tapAt(kA);
    expectNear(member->targetWalkTask->destPoint, kA);
    EXPECT_EQ(handlePositions().size(), 1u);
    EXPECT_NEAR(hub().lastMapClicked.y, 0.5f, 1e-3f) << "the handle's top";

    // Planning again replaces the plan, and its handle with it.
    tapAt(kB);
    expectNear(member->targetWalkTask->destPoint, kB);
    marked = handlePositions();
    ASSERT_EQ(marked.size(), 1u);
    expectNear(marked[0], kB);
}

TEST_F(PlanningTapWorld, AQueuedWalksHandleStaysUntilTheWalkIsDone) {
    tapAt(kMemberFeet);
    tapAt(kA);
    hub().walkAction();
    tapAt(kB);
    EXPECT_EQ(handlePositions().size(), 2u) << "the queued walk and the new plan";
    member->enableActions(true);
    for (int i = 0; i < 600 && !member->ActionsToDo.empty(); ++i) {
        world.runFrame(kDt);
    }
    ASSERT_TRUE(member->ActionsToDo.empty()) << "the walk to A was not walked";
    const std::vector<Vec3> marked = handlePositions();
    ASSERT_EQ(marked.size(), 1u) << "only the plan to B is left";
    expectNear(marked[0], kB);
}

}  // namespace
