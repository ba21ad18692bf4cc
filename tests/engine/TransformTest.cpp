// Euler angles, the yaw convention and the hierarchy's world transforms.

#include <gtest/gtest.h>

#include "engine/World.h"

namespace {

using engine::Vec3;

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct EulerCase {
    Vec3 euler;
    Vec3 forward;
    Vec3 up;
};

TEST(Euler, AxesFollowZThenXThenYAboutFixedAxes) {
    const float s = std::sqrt(0.5f);
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},  // yaw 90 faces +x
        {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 45, 0}, {s, 0, s}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // positive pitch looks down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll turns up toward -x
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},  // pitch first, then the yaw about world y
        {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},   // roll first: up goes to -x, yaw turns it to +z
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        const engine::Quat q = engine::eulerToQuat(c.euler);
        expectNear(q * engine::kForward, c.forward);
        expectNear(q * engine::kUp, c.up);
        // Reading the angles back gives the same rotation.
        const engine::Quat back = engine::eulerToQuat(engine::quatToEuler(q));
        expectNear(back * engine::kForward, c.forward);
        expectNear(back * engine::kUp, c.up);
    }
}

TEST(Euler, PositiveYawTurnsClockwiseSeenFromAbove) {
    // Seen from above with +z up the page and +x to the right, +z → +x → -z is clockwise.
    for (float yaw : {0.0f, 30.0f, 90.0f, 135.0f, 270.0f}) {
        const Vec3 f = engine::yawToForward(yaw);
        const Vec3 g = engine::yawToForward(yaw + 10.0f);
        const float crossY = f.z * g.x - f.x * g.z;  // y of cross(f, g) in this frame
        EXPECT_GT(crossY, 0.0f) << yaw;
        expectNear(engine::eulerToQuat({0, yaw, 0}) * engine::kForward, f);
        EXPECT_NEAR(engine::normalizeDegrees(engine::forwardToYaw(f)),
                    engine::normalizeDegrees(yaw), 1e-3f);
    }
    EXPECT_NEAR(engine::quatToEuler(engine::eulerToQuat({0, -90, 0})).y, 270.0f, 1e-3f);
}

TEST(TransformHierarchy, WorldValuesComposeThroughParents) {
    engine::World world;
    engine::GameObject& parent = world.createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    engine::GameObject& child = world.createObject("child", &parent.transform());
    child.transform().setLocalPosition({0, 1, 1});

    // Local +z of a parent turned to yaw 90 is world +x; scale 2 doubles the offset.
    expectNear(child.transform().position(), {12, 2, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(parent.transform().inverseTransformPoint({12, 2, 0}), {0, 1, 1});
    expectNear(parent.transform().transformDirection({0, 0, 1}), {1, 0, 0});

    child.transform().setPosition({10, 0, 4});
    expectNear(child.transform().localPosition(), {-2, 0, 0});

    // Re-parenting keeps the world placement.
    child.transform().setParent(nullptr);
    expectNear(child.transform().position(), {10, 0, 4});
    EXPECT_NEAR(child.transform().eulerAngles().y, 90.0f, 1e-3f);
    expectNear(child.transform().localScale(), {2, 2, 2});
}

TEST(TransformOperations, RotateLookAtAndTranslate) {
    engine::World world;
    engine::Transform& t = world.createObject("t").transform();
    t.rotate(engine::kUp, 90.0f);
    expectNear(t.forward(), {1, 0, 0});
    t.rotate(engine::kRight, 90.0f);  // about its own right axis, now world -z: looks down
    expectNear(t.forward(), {0, -1, 0});
    t.setRotation(engine::Quat(1, 0, 0, 0));
    t.rotate(engine::kUp, -90.0f, engine::Space::World);
    expectNear(t.forward(), {-1, 0, 0});

    t.setPosition({1, 0, 1});
    t.lookAt({1, 0, 5});
    expectNear(t.forward(), {0, 0, 1});
    t.lookAt({4, 0, 1});
    EXPECT_NEAR(t.eulerAngles().y, 90.0f, 1e-3f);
    expectNear(t.up(), {0, 1, 0});
    t.translate({0, 0, 2});  // along its own forward, +x
    expectNear(t.position(), {3, 0, 1});
}

}  // namespace
