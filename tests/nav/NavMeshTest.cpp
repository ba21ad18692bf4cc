// The path-finding service on small worlds of blocks: routes around walls, up ramps, to
// places that cannot be reached, and what the mesh is built from.

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsWorld.h"
#include "engine/CharacterController.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "nav/NavGraph.h"

namespace {

using engine::Vec3;
using testing_support::box;
using testing_support::floorBlocks;

// A cell of the unit grid, named by its centre: {8, 3} covers x 7.5..8.5 and z 2.5..3.5.
struct Block {
    int x, z;
};

// Unit blocks standing on the floor (which has its top at y = 0), `height` high.
void wallBlocks(engine::World& world, const std::vector<Block>& blocks, float height = 1.0f) {
    for (const Block& b : blocks) {
        const float x = static_cast<float>(b.x);
        const float z = static_cast<float>(b.z);
        // Blocks reach half a unit to each side of their centre, so neighbours in a row share a
        // face and leave no gap for a route to slip through.
        box(world, {x - 0.5f, 0.0f, z - 0.5f}, {x + 0.5f, height, z + 0.5f}, "wall");
    }
}

// A flat test that ignores height. The comparison is strict, so a point exactly on a face, such as
// x = 7.5 beside block 7, counts as outside and a route may touch a wall without failing.
bool insideAny(const std::vector<Block>& blocks, Vec3 p) {
    for (const Block& b : blocks) {
        if (std::abs(p.x - static_cast<float>(b.x)) < 0.5f &&
            std::abs(p.z - static_cast<float>(b.z)) < 0.5f) {
            return true;
        }
    }
    return false;
}

// Adds a graph to the world and scans it, so all the geometry must be in place before the call.
// The reference points into the world and must not outlive it.
nav::NavGraph& scanned(engine::World& world, int tileSize = 160) {
    auto& graph = world.createObject("Pathfinder").addComponent<nav::NavGraph>();
    // Set before scan, which builds the tiles. EXPECT is used below because ASSERT cannot be used
    // in a function that returns a value.
    graph.settings.tileSize = tileSize;
    EXPECT_TRUE(graph.scan());
    return graph;
}

// A 11 x 7 room split along z = 3 by a wall with one doorway, at x = 8.
std::vector<Block> wallWithDoorway() {
    std::vector<Block> wall;
    for (int x = 0; x <= 10; ++x) {
        // Leaving out x = 8 opens the wall from 7.5 to 8.5; the other ten blocks close it.
        if (x != 8) {
            wall.push_back({x, 3});
        }
    }
    return wall;
}

TEST(NavMesh, RouteAroundAWallGoesThroughTheDoorwayAndNeverThroughABlock) {
    for (int tileSize : {160, 24}) {  // one tile, and many tiles meeting in the room
        SCOPED_TRACE(tileSize);
        engine::World world;
        floorBlocks(world, 0, 10, 0, 6);
        const std::vector<Block> wall = wallWithDoorway();
        wallBlocks(world, wall);
        nav::NavGraph& graph = scanned(world, tileSize);
        if (tileSize == 24) {
            EXPECT_GT(graph.mesh().tileCount(), 4);
        }

        const nav::Route route = graph.mesh().findRoute({2.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 5.0f});
        ASSERT_TRUE(route.found) << route.error;
        ASSERT_GE(route.waypoints.size(), 3u);
        EXPECT_NEAR(glm::distance(route.waypoints.front(), Vec3(2.0f, 0.0f, 1.0f)), 0.0f, 0.1f);
        EXPECT_NEAR(glm::distance(route.waypoints.back(), Vec3(2.0f, 0.0f, 5.0f)), 0.0f, 0.1f);
        bool throughDoorway = false;
        for (size_t i = 0; i + 1 < route.waypoints.size(); ++i) {
            const Vec3 a = route.waypoints[i];
            const Vec3 b = route.waypoints[i + 1];
            // In whole hundredths, so that the segment's far end is checked too.
            for (int hundredths = 0; hundredths <= 100; ++hundredths) {
                const Vec3 p = glm::mix(a, b, static_cast<float>(hundredths) / 100.0f);
                ASSERT_FALSE(insideAny(wall, p))
                    << "segment " << i << " crosses a wall at " << engine::toString(p);
                EXPECT_NEAR(p.y, 0.0f, 0.15f);
                if (std::abs(p.z - 3.0f) < 0.05f) {
                    throughDoorway = std::abs(p.x - 8.0f) < 0.5f;
                }
            }
        }
        EXPECT_TRUE(throughDoorway);
    }
}

// Floor at y = 0 for x 0..5, a raised floor (top y = 1) for x 6..9, joined by a ramp
// over x 4.5..5.5 when `withRamp`.
void raisedFloor(engine::World& world, bool withRamp) {
    floorBlocks(world, 0, 5, -2, 2);
    floorBlocks(world, 6, 9, -2, 2, 1.0f);
    if (withRamp) {
        // The ramp rises one unit over one unit of x and ends at 5.5, where the raised blocks
        // begin. It is narrower than the floors, which leaves a bare step on both sides.
        testing_support::wedge(world, 4.5f, 1.0f, 1.0f, 3.0f);
    }
}

TEST(NavMesh, RouteClimbsARampOntoARaisedFloor) {
    engine::World world;
    raisedFloor(world, true);
    nav::NavGraph& graph = scanned(world);
    const nav::Route route = graph.mesh().findRoute({1.0f, 0.0f, 0.0f}, {8.0f, 1.0f, 0.0f});
    ASSERT_TRUE(route.found) << route.error;
    EXPECT_NEAR(route.waypoints.back().y, 1.0f, 0.1f);
    for (const Vec3& p : route.waypoints) {
        // The floors extend beyond 1.5 in z but the ramp does not, so a waypoint outside that
        // range would mean a climb over the bare step.
        EXPECT_LT(std::abs(p.z), 1.5f) << "off the ramp's width at " << engine::toString(p);
    }
}

TEST(NavMesh, RaisedFloorWithoutARampCannotBeReached) {
    engine::World world;
    raisedFloor(world, false);
    nav::NavGraph& graph = scanned(world);
    // The same ends as in the ramp test. Both lie on walkable ground, so what fails is the
    // connection and not the search for a nearby point, and the error text must say so.
    const nav::Route route = graph.mesh().findRoute({1.0f, 0.0f, 0.0f}, {8.0f, 1.0f, 0.0f});
    EXPECT_FALSE(route.found);
    EXPECT_TRUE(route.waypoints.empty());
    EXPECT_NE(route.error.find("cannot be reached"), std::string::npos) << route.error;
}

TEST(NavMesh, EndsFarFromTheMeshFailSayingWhichEnd) {
    engine::World world;
    floorBlocks(world, 0, 5, 0, 5);
    nav::NavGraph& graph = scanned(world);
    // The start is good and the destination is far outside the floor, so the error has to name the
    // destination.
    const nav::Route farDestination =
        graph.mesh().findRoute({1.0f, 0.0f, 1.0f}, {40.0f, 0.0f, 40.0f});
    EXPECT_FALSE(farDestination.found);
    EXPECT_NE(farDestination.error.find("near the destination"), std::string::npos)
        << farDestination.error;
    // Here x and z are over the floor but the start hangs 9 units above it: height counts as
    // distance from the mesh too.
    const nav::Route farStart = graph.mesh().findRoute({1.0f, 9.0f, 1.0f}, {2.0f, 0.0f, 2.0f});
    EXPECT_FALSE(farStart.found);
    EXPECT_NE(farStart.error.find("near the start"), std::string::npos) << farStart.error;
}

TEST(NavMesh, StartAndDestinationOnTheSameSpot) {
    engine::World world;
    floorBlocks(world, 0, 5, 0, 5);
    nav::NavGraph& graph = scanned(world);
    const nav::Route route = graph.mesh().findRoute({2.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 2.0f});
    ASSERT_TRUE(route.found) << route.error;
    // A route of no length is still found and still has a waypoint, so front() and back() can be
    // used on it.
    ASSERT_FALSE(route.waypoints.empty());
    for (const Vec3& p : route.waypoints) {
        EXPECT_LT(glm::distance(p, Vec3(2.0f, 0.0f, 2.0f)), 0.1f);
    }
}

TEST(NavMesh, PointsSnapToTheGroundUnderThemBeforeANearerBlockTop) {
    engine::World world;
    raisedFloor(world, false);
    nav::NavGraph& graph = scanned(world);
    Vec3 onMesh;
    // A squad member's mid-body, beside the raised floor's edge: the floor under him.
    ASSERT_TRUE(graph.mesh().snap({5.2f, 0.9f, 0.0f}, &onMesh));
    // The point is 0.9 above the floor but only about 0.32 from the raised block's edge at (5.5,
    // 1): 0.3 across and 0.1 up. A plain nearest-point search would therefore favour the top at y
    // = 1.
    EXPECT_NEAR(onMesh.y, 0.0f, 0.1f);
    // Slightly off the floor's eroded edge: onto the nearest walkable point.
    ASSERT_TRUE(graph.mesh().snap({-0.45f, 0.0f, 0.0f}, &onMesh));
    // The floor's blocks end at x = -0.5, but the mesh stops short of that edge. The point at
    // -0.45 is on the floor yet off the mesh and has to move inwards by more than 0.15.
    EXPECT_GT(onMesh.x, -0.3f);
    EXPECT_FALSE(graph.mesh().snap({-5.0f, 0.0f, 0.0f}, &onMesh));
}

TEST(NavMesh, CharactersAndTriggersAreNotPartOfTheMesh) {
    engine::World world;
    floorBlocks(world, 0, 10, 0, 6);
    wallBlocks(world, wallWithDoorway());
    // A character and a trigger volume stand in the doorway.
    testing_support::walker(world, {8.0f, 0.0f, 3.0f});
    // The trigger fills the doorway exactly. If it were built into the mesh as a solid, the only
    // opening would be closed and no route would be found.
    box(world, {7.5f, 0.0f, 2.5f}, {8.5f, 2.0f, 3.5f}, "trigger", true);
    nav::NavGraph& graph = scanned(world);
    EXPECT_TRUE(graph.mesh().findRoute({2.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 5.0f}).found);
}

TEST(NavMesh, ScanWithNothingWalkableFailsAndSaysSo) {
    engine::World world;
    // The world is not empty: a solid block is there, but on the Default layer, and the scan must
    // still find nothing to walk on.
    box(world, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "elsewhere", false, "Default");
    auto& graph = world.createObject("Pathfinder").addComponent<nav::NavGraph>();
    // Created before the scan so that it catches the message. The scan is called directly because
    // the helper above expects success.
    engine::LogCapture log;
    EXPECT_FALSE(graph.scan());
    EXPECT_FALSE(graph.isScanned());
    EXPECT_EQ(log.countContaining("navigation mesh not built"), 1);
    // After a failed scan the mesh can still be asked, and it answers with a route that is not
    // found.
    EXPECT_FALSE(graph.mesh().findRoute({0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.5f}).found);
}

}  // namespace
