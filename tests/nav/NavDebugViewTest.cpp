// The F3 developer view: it draws the mesh it was given, and a click asks for a route that
// it then draws.

#include <gtest/gtest.h>

#include "PhysicsWorld.h"
#include "TestWorld.h"
#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "nav/NavDebugView.h"
#include "nav/NavGraph.h"
#include "nav/PathRequester.h"

namespace {

using engine::Vec3;
using testing_support::kDt;

// The callback runs between beginFrame and simulate, so the input it sets is in place before the
// frame's simulation. world.runFrame leaves no such gap, which is why frames with input are
// stepped by hand.
template <class Press>
void frameWith(engine::World& world, Press press) {
    world.beginFrame(kDt);
    press(world.input());
    world.simulate();
    world.endFrame();
}

TEST(NavDebugView, F3ShowsTheMeshAndAClickedRouteAndHidesThemAgain) {
    engine::World world;
    testing_support::floorBlocks(world, 0, 8, 0, 8);
    engine::GameObject& eye = world.createObject("Main Camera");
    eye.transform().setPosition({4.0f, 12.0f, 4.0f});
    // The extra 0.001 on z keeps the view direction from being exactly vertical. Straight down
    // would be parallel to the up axis and leave the camera's roll undefined.
    eye.transform().lookAt({4.0f, 0.0f, 4.001f});
    eye.addComponent<engine::Camera>();
    auto& graph = world.createObject("Pathfinder").addComponent<nav::NavGraph>();
    ASSERT_TRUE(graph.scan());
    engine::GameObject& o = world.createObject("PathCalculator");
    auto& requester = o.addComponent<nav::PathRequester>();
    requester.graph = engine::Handle<nav::NavGraph>(&graph);
    auto& view = o.addComponent<nav::NavDebugView>();
    view.requester = engine::Handle<nav::PathRequester>(&requester);
    // A click gives just the destination. This callback supplies the start through its out
    // parameter, and true says that there is one.
    view.routeStart = [](Vec3* from) {
        *from = {1.0f, 0.0f, 1.0f};
        return true;
    };
    world.runFrame(kDt);
    EXPECT_EQ(world.find("NavDebugView"), nullptr) << "nothing is drawn until F3";

    frameWith(world, [](engine::Input& in) { in.setKey("F3", true); });
    // The release gets a frame of its own, so the F3 press at the end of the test is a new press
    // and not a held key.
    frameWith(world, [](engine::Input& in) { in.setKey("F3", false); });
    engine::GameObject* root = world.find("NavDebugView");
    ASSERT_NE(root, nullptr);
    for (const char* part : {"NavDebugView/Surface", "NavDebugView/Edges"}) {
        engine::GameObject* drawn = world.find(part);
        ASSERT_NE(drawn, nullptr) << part;
        // More than 6 indices rules out an empty mesh and a single quad of two triangles.
        EXPECT_GT(drawn->getComponent<engine::MeshRenderer>()->mesh->indices.size(), 6u) << part;
    }

    // The middle of the window looks straight down at (4, 0, 4).
    frameWith(world, [](engine::Input& in) { in.setPointer({640.0f, 360.0f}, true); });
    frameWith(world, [](engine::Input& in) { in.setPointer({640.0f, 360.0f}, false); });
    // One more frame after the release, so the route can be answered and drawn before the test
    // looks for it.
    world.runFrame(kDt);
    engine::GameObject* route = world.find("NavDebugView/Routes/Route");
    ASSERT_NE(route, nullptr);
    const auto* line = route->getComponent<engine::LineRenderer>();
    ASSERT_GE(line->positionCount(), 2);
    // The line is expected 0.15 above the floor. The tolerance of 0.2 would still accept an end
    // lying on the floor itself, 0.15 away, but not one much to the side.
    EXPECT_LT(glm::distance(line->points.back(), Vec3(4.0f, 0.15f, 4.0f)), 0.2f);

    frameWith(world, [](engine::Input& in) { in.setKey("F3", true); });
    // The root found earlier is still used here: hiding switches the object off and does not
    // destroy it.
    EXPECT_FALSE(root->activeSelf());
}

}  // namespace
