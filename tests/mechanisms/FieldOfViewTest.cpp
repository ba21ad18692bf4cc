// A planning member's field of view: the fan's rays and triangles about the eye point's
// facing, rays cut short by what stands on the default layer, and the follow that brings
// the fan to the ground under the eyes.

#include "mechanisms/FieldOfView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "PhysicsWorld.h"
#include "TestWorld.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace {

using engine::Vec3;
using mechanisms::FieldOfView;
using testing_support::kDt;

constexpr float kTolerance = 1e-4f;

// Clockwise seen from above, from the world right axis: 0 is +x, 90 is -z, 180 is -x.
Vec3 clockwiseFromRight(float degrees) {
    const float a = glm::radians(degrees);
    return {std::cos(a), 0.0f, -std::sin(a)};
}

void expectNear(Vec3 actual, Vec3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class FieldOfViewTest : public ::testing::Test {
protected:
    /// A fan with its renderer, following an eye at `eye` turned to `yaw`; one frame run.
    FieldOfView& fan(Vec3 eye, float yaw) {
        engine::GameObject& e = world.createObject("viewPoint");
        e.transform().setPosition(eye);
        e.transform().setEulerAngles({0.0f, yaw, 0.0f});
        engine::GameObject& o = world.createObject("FieldOfView");
        auto& f = o.addComponent<FieldOfView>();
        o.addComponent<engine::MeshRenderer>();
        f.playerToFollowViewPoint = &e;
        world.runFrame(kDt);
        return f;
    }

    engine::World world;
};

TEST_F(FieldOfViewTest, ThreeRaysAroundTheCentreLineMakeTwoTriangles) {
    EXPECT_NEAR(FieldOfView::rayDirection(90.0f).z, -1.0f, kTolerance);
    EXPECT_NEAR(FieldOfView::rayDirection(90.0f).x, 0.0f, kTolerance);

    FieldOfView& f = fan({3.0f, 1.6f, -2.0f}, 30.0f);
    ASSERT_TRUE(f.mesh);
    const engine::Mesh& mesh = *f.mesh;
    EXPECT_EQ(mesh.name, "fieldOfView");
    EXPECT_EQ(f.gameObject().getComponent<engine::MeshRenderer>()->mesh.get(), &mesh);
    EXPECT_FLOAT_EQ(f.angleIcrease, 45.0f);
    ASSERT_EQ(mesh.positions.size(), 4u);
    expectNear(mesh.positions[0], Vec3(0.0f));
    // The centre line is the eye's yaw plus correctionAngle (90) from the right axis.
    const float centre = 30.0f + 90.0f;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const float angle = centre - 45.0f + 45.0f * static_cast<float>(k);
        expectNear(mesh.positions[static_cast<size_t>(k) + 1], clockwiseFromRight(angle) * 15.0f);
    }
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST_F(FieldOfViewTest, OnlyWhatStandsOnTheDefaultLayerCutsARayShort) {
    // The eye looks along its centre line, +x (yaw -90 plus the correction of 90): a wall
    // 6 units ahead on the default layer stops the middle ray there, while a wall on another
    // layer across the first ray lets it run its full length.
    testing_support::box(world, {9.0f, 0.0f, -1.0f}, {10.0f, 3.0f, 1.0f}, "wall", false, "Default");
    testing_support::box(world, {2.0f, 0.0f, 4.0f}, {8.0f, 3.0f, 5.0f}, "block", false, "Block");
    FieldOfView& f = fan({3.0f, 1.5f, 0.0f}, -90.0f);
    ASSERT_EQ(f.mesh->positions.size(), 4u);
    expectNear(f.mesh->positions[2], Vec3(6.0f, 0.0f, 0.0f));
    EXPECT_NEAR(glm::length(f.mesh->positions[1]), 15.0f, kTolerance);
    EXPECT_NEAR(glm::length(f.mesh->positions[3]), 15.0f, kTolerance);
}

TEST_F(FieldOfViewTest, TheFanEasesOntoTheGroundUnderTheEyes) {
    FieldOfView& f = fan({4.0f, 1.7f, 6.0f}, 0.0f);
    const engine::Transform& place = f.transform();
    const Vec3 first = place.position();
    EXPECT_EQ(first.y, 0.0f);
    EXPECT_GT(first.x, 0.0f);
    EXPECT_LT(first.x, 4.0f);
    for (int i = 0; i < 180; ++i) {
        world.runFrame(kDt);
        ASSERT_EQ(place.position().y, 0.0f);
    }
    // Within a millimetre after three times the smoothing time.
    expectNear(place.position(), Vec3(4.0f, 0.0f, 6.0f), 1e-3f);
}

}  // namespace
