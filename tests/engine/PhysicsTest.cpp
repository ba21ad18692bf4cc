// Ray casts, trigger volumes, rigid bodies and the static geometry handed to navigation.

// [SECTION] Layers and rays  — masks; ray hits on boxes, spheres and ramps
// [SECTION] Triggers         — enter, stay and exit; exact shapes; what sends nothing
// [SECTION] Rigid bodies     — a thrown sphere bounces and comes to rest; who falls
// [SECTION] Static triangles — boxes and meshes on the mask, facing outward

#include <gtest/gtest.h>

#include "PhysicsWorld.h"
#include "engine/RigidBody.h"
#include "engine/SphereCollider.h"

using namespace testing_support;
using engine::Vec3;

namespace {

// Checks collision queries and simulation on small scenes built in code, comparing the results
// with numbers that follow from each scene's sizes. Ray casts and the triangle export are asked
// straight after the scene is built or changed, with no frame run in between. Trigger and rigid
// body tests advance through frames(), which steps the world by kDt, so 60 frames make one
// simulated second. Trigger events are tallied by TriggerCounter components placed on the objects
// under test, and the tests read those tallies between frames. Each scene has its own World, so no
// objects carry over from one test to the next.
constexpr double kDt = 1.0 / 60.0;

// [SECTION] Layers and rays -----------------------------------------------------------------

TEST(Layers, NamesAndMasks) {
    EXPECT_EQ(engine::Layers::nameToLayer("Default"), 0);
    for (const char* n : {"Walkable", "PathJoin", "PathHandle", "Player", "Buildable", "Block",
                          "Smoke", "LaserBox"}) {
        // Above 0 rules out two results at once: -1 for an unknown name and 0, which belongs to
        // Default.
        EXPECT_GT(engine::Layers::nameToLayer(n), 0) << n;
    }
    EXPECT_EQ(engine::Layers::nameToLayer("Water"), -1);
    // An unknown name adds no bit and does not spoil the mask, so the result equals Block and
    // Walkable alone.
    const engine::LayerMask m = engine::Layers::mask({"Block", "Walkable", "NoSuchLayer"});
    EXPECT_EQ(m, engine::Layers::maskOf(engine::Layers::nameToLayer("Block")) |
                     engine::Layers::maskOf(engine::Layers::nameToLayer("Walkable")));
    EXPECT_TRUE(engine::Layers::define(20, "Extra"));
    EXPECT_EQ(engine::Layers::nameToLayer("Extra"), 20);
    // A name stays with one index: Extra already sits at 20, so claiming it again at 21 is
    // refused. The next line shows that index 32 is refused even for a new name.
    EXPECT_FALSE(engine::Layers::define(21, "Extra"));
    EXPECT_FALSE(engine::Layers::define(32, "TooFar"));
}

TEST(Raycast, FindsTheNearestAndHonoursMasksTriggersAndDisabledColliders) {
    engine::World world;
    engine::Physics& ph = world.physics();
    // Along the ray at height 1 the faces are met at x = 1 (zone), 2 (near) and 5 (far), then the
    // player at 7.5. The objects are created in a different order, so sorted results can't come
    // from creation order.
    engine::GameObject& near = box(world, {2, 0, -1}, {3, 2, 1}, "near");
    engine::GameObject& far = box(world, {5, 0, -1}, {6, 2, 1}, "far", false, "Default");
    engine::GameObject& zone = box(world, {1, 0, -1}, {1.5f, 2, 1}, "zone", true, "Smoke");
    auto& player = walker(world, {8, 0, 0}, "player");

    engine::RaycastHit hit;
    ASSERT_TRUE(ph.raycast({0, 1, 0}, {1, 0, 0}, 20, engine::Layers::kAll, &hit));
    EXPECT_EQ(hit.gameObject, &zone);  // the trigger volume is hit first
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

    const engine::LayerMask solids = engine::Layers::kAll & ~engine::Layers::mask({"Smoke"});
    // The direction has length 2 here, yet the hit point must still land on the near face at x =
    // 2. The mask drops Smoke, so the zone at x = 1 is passed.
    ASSERT_TRUE(ph.raycast({0, 1, 0}, {2, 0, 0}, 20, solids, &hit));
    EXPECT_EQ(hit.gameObject, &near);
    EXPECT_NEAR(hit.point.x, 2.0f, 1e-4f);
    ASSERT_TRUE(
        ph.raycast({0, 1, 0}, {1, 0, 0}, 20, engine::Layers::mask({"Default", "Player"}), &hit));
    EXPECT_EQ(hit.gameObject, &far);
    // The nearest solid face is 2.0 away, just beyond the 1.9 limit.
    EXPECT_FALSE(ph.raycast({0, 1, 0}, {1, 0, 0}, 1.9f, solids, &hit));  // too short

    const auto all = ph.raycastAll({0, 1, 0}, {1, 0, 0}, 20, engine::Layers::kAll);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].gameObject, &zone);
    EXPECT_EQ(all[1].gameObject, &near);
    EXPECT_EQ(all[2].gameObject, &far);
    EXPECT_EQ(all[3].gameObject, &player.gameObject());
    // The player stands at x = 8 and its side is 0.5 from its axis at this height, so 8 - 0.5 =
    // 7.5.
    EXPECT_NEAR(all[3].distance, 7.5f, 1e-3f);

    // A filter passes through what it refuses and stops at the nearest hit it takes.
    auto solid = [](const engine::RaycastHit& h) { return !h.collider->isTrigger(); };
    ASSERT_TRUE(ph.raycastFirst({0, 1, 0}, {1, 0, 0}, 20, engine::Layers::kAll, solid, &hit));
    EXPECT_EQ(hit.gameObject, &near) << "the trigger zone in front is passed";
    auto farOnly = [&far](const engine::RaycastHit& h) { return h.gameObject == &far; };
    ASSERT_TRUE(ph.raycastFirst({0, 1, 0}, {1, 0, 0}, 20, engine::Layers::kAll, farOnly, &hit));
    EXPECT_EQ(hit.gameObject, &far);
    // A filter that refuses every hit gives false, although four colliders lie on the ray.
    EXPECT_FALSE(ph.raycastFirst(
        {0, 1, 0}, {1, 0, 0}, 20, engine::Layers::kAll,
        [](const engine::RaycastHit&) { return false; }, &hit));

    // Two ways of leaving the queries are covered: disabling just the collider component, and
    // switching off the whole object. Far and the player remain, and disabling the player below
    // leaves one hit.
    near.getComponent<engine::BoxCollider>()->setEnabled(false);
    zone.setActive(false);
    ASSERT_TRUE(ph.raycast({0, 1, 0}, {1, 0, 0}, 20, engine::Layers::kAll, &hit));
    EXPECT_EQ(hit.gameObject, &far);
    player.setEnabled(false);
    EXPECT_EQ(ph.raycastAll({0, 1, 0}, {1, 0, 0}, 20, engine::Layers::kAll).size(), 1u);

    // A ray from inside a collider does not hit it; a moved collider is hit where it is now.
    EXPECT_FALSE(ph.raycast({5.5f, 1, 0}, {1, 0, 0}, 20, engine::Layers::kAll, &hit));
    // No frame runs after the move, so the query has to read the current transform. The box is 2
    // deep in z, so centred on z = 10 its near face is at 9, the distance expected from z = 0.
    far.transform().setPosition({5.5f, 1, 10});
    EXPECT_FALSE(ph.raycast({0, 1, 0}, {1, 0, 0}, 20, engine::Layers::kAll, &hit));
    ASSERT_TRUE(ph.raycast({5.5f, 1, 0}, {0, 0, 1}, 20, engine::Layers::kAll, &hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    // A zero direction points nowhere and must count as a miss.
    EXPECT_FALSE(ph.raycast({0, 1, 0}, {0, 0, 0}, 20, engine::Layers::kAll, &hit));
}

TEST(Raycast, HitsTurnedBoxesSpheresAndRampsOnTheirSurfaces) {
    engine::World world;
    engine::Physics& ph = world.physics();
    engine::GameObject& turned = box(world, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, "turned");
    turned.transform().setPosition({0, 0, 5});
    // Turned 45 degrees about y, the unit box shows an edge at half its diagonal, sqrt(0.5) =
    // 0.707, so the hit comes at about 4.293. An unturned box would give 4.5.
    turned.transform().setEulerAngles({0, 45, 0});
    engine::GameObject& ball = world.createObject("ball");
    ball.transform().setPosition({0, 0, -5});
    ball.addComponent<engine::SphereCollider>().setRadius(1.0f);
    wedge(world, 10.0f, 1.0f, 1.0f);

    engine::RaycastHit hit;
    ASSERT_TRUE(ph.raycast({0, 0, 0}, {0, 0, 1}, 10, engine::Layers::kAll, &hit));
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.5f), 1e-3f);  // the corner faces us
    ASSERT_TRUE(ph.raycast({0, 0, 0}, {0, 0, -1}, 10, engine::Layers::kAll, &hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-4f);
    // The ray drops onto the middle of the ramp. At x = 10.5 the 45 degree slope is 0.5 high, and
    // its unit normal has y = sqrt(0.5).
    ASSERT_TRUE(ph.raycast({10.5f, 5, 0}, {0, -1, 0}, 10, engine::Layers::kAll, &hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), 1e-3f);
}

// [SECTION] Triggers ------------------------------------------------------------------------

// Counts the trigger events an object receives.
class TriggerCounter : public engine::Component {
public:
    int enters = 0;
    int stays = 0;
    int exits = 0;
    // Names in order of entry, with repeats kept, so two colliders of one object show up as two
    // entries.
    std::vector<std::string> others;

protected:
    void onTriggerEnter(engine::Collider& other) override {
        ++enters;
        others.push_back(other.gameObject().name());
    }
    void onTriggerStay(engine::Collider&) override { ++stays; }
    void onTriggerExit(engine::Collider&) override { ++exits; }
};

// Runs n whole frames in the order begin, move, simulate, end. The move comes before simulate so
// that the same frame's trigger pass sees the new position. Without a controller the world just
// steps; with one, move is called every frame, even for the default zero step.
void frames(engine::World& world, int n, engine::CharacterController* cc = nullptr,
            Vec3 step = Vec3(0.0f)) {
    for (int i = 0; i < n; ++i) {
        world.beginFrame(kDt);
        if (cc != nullptr) {
            cc->move(step);
        }
        world.simulate();
        world.endFrame();
    }
}

TEST(Triggers, WalkingThroughAVolumeEntersStaysAndExitsOnce) {
    engine::World world;
    engine::GameObject& goal = box(world, {2, 0, -1}, {3, 2, 1}, "goal", true);
    auto& goalCount = goal.addComponent<TriggerCounter>();
    auto& cc = walker(world, {0, 0.01f, 0}, "member");
    auto& memberCount = cc.gameObject().addComponent<TriggerCounter>();

    frames(world, 5, &cc, {0, 0, 0});
    EXPECT_EQ(goalCount.enters, 0);
    int insideSteps = 0;
    // 120 steps of 0.05 carry the walker 6 units, from x = 0 to beyond the goal. With a radius of
    // 0.5 it overlaps the volume from about x = 1.5 to 3.5, some 40 steps, so the bounds of 1.4,
    // 3.6 and 20 leave slack.
    for (int i = 0; i < 120; ++i) {
        // One frame is run at a time so that a rise in stays can be tied to the position reached
        // in that frame.
        const int staysBefore = goalCount.stays;
        frames(world, 1, &cc, {0.05f, 0, 0});
        const float x = cc.gameObject().transform().position().x;
        if (goalCount.stays > staysBefore) {
            ++insideSteps;
            EXPECT_GT(x, 1.4f);  // capsule edge past the volume's near face
            EXPECT_LT(x, 3.6f);
        }
    }
    EXPECT_EQ(goalCount.enters, 1);
    EXPECT_EQ(goalCount.exits, 1);
    EXPECT_EQ(memberCount.enters, 1);
    EXPECT_EQ(memberCount.exits, 1);
    EXPECT_GT(insideSteps, 20);
    // Both sides of a pair are told of each stay, so the two tallies must match.
    EXPECT_EQ(goalCount.stays, memberCount.stays);
    EXPECT_EQ(goalCount.others, std::vector<std::string>{"member"});
    EXPECT_EQ(memberCount.others, std::vector<std::string>{"goal"});
}

TEST(Triggers, AColliderBesideAControllerSensesAndAChildTriggerReportsToItsOwnObject) {
    engine::World world;
    // A gate whose trigger box sits on a child object, as laser gates have it.
    engine::GameObject& gate = world.createObject("gate");
    auto& gateCount = gate.addComponent<TriggerCounter>();
    engine::GameObject& zone = box(world, {-1, 0, -1}, {1, 2, 1}, "zone", true);
    zone.transform().setParent(&gate.transform());
    auto& zoneCount = zone.addComponent<TriggerCounter>();
    // A guard: a box beside its controller senses as the controller does.
    engine::GameObject& guard = world.createObject("guard");
    guard.transform().setPosition({5, 0, 0});
    guard.addComponent<engine::BoxCollider>().setCenter({0, 1, 0});
    auto& cc = guard.addComponent<engine::CharacterController>();
    cc.setCenter({0, 1, 0});
    // The guard first spends two frames well away at x = 5, so the enters counted below come from
    // its move into the zone.
    frames(world, 2);
    guard.transform().setPosition({0, 0, 0});
    frames(world, 2);
    EXPECT_EQ(zoneCount.enters, 2);  // the controller and the box beside it
    EXPECT_EQ(zoneCount.others, (std::vector<std::string>{"guard", "guard"}));
    // Events go to the object that holds the trigger collider and do not climb to its parent.
    EXPECT_EQ(gateCount.enters, 0);
}

TEST(Triggers, ExactShapesDecideNotBoundingBoxes) {
    engine::World world;
    // A ball volume whose bounding box corner the controller stands in, outside the ball.
    engine::GameObject& ball = world.createObject("ball");
    ball.transform().setPosition({0, 1, 0});
    auto& sphere = ball.addComponent<engine::SphereCollider>();
    sphere.setRadius(2.0f);
    sphere.setTrigger(true);
    auto& count = ball.addComponent<TriggerCounter>();
    // The ball's bounding box ends at 2 in x and z, and the capsule reaches in to 1.7, so the
    // boxes overlap. The axis is 2.2 * sqrt(2) = 3.11 from the ball's centre line, more than the
    // radii's sum of 2.5, so the shapes do not touch.
    auto& cc = walker(world, {2.2f, 0.0f, 2.2f});
    frames(world, 5, &cc);
    EXPECT_EQ(count.enters, 0);
    // Now the axis is 1.41 from the centre line, within 2.5, so the shapes truly overlap.
    cc.gameObject().transform().setPosition({1.0f, 0.0f, 1.0f});
    frames(world, 2, &cc);
    EXPECT_EQ(count.enters, 1);
}

TEST(Triggers, DestroyingOrDisablingASideSendsExit) {
    engine::World world;
    engine::GameObject& zone = box(world, {-1, 0, -1}, {1, 2, 1}, "zone", true);
    auto& zoneCount = zone.addComponent<TriggerCounter>();
    auto& cc = walker(world, {0, 0.01f, 0}, "member");
    auto& memberCount = cc.gameObject().addComponent<TriggerCounter>();
    frames(world, 3, &cc);
    ASSERT_EQ(zoneCount.enters, 1);

    // A disabled side leaves the overlap without moving. Both objects must hear the exit once
    // frames run, and enabling it again counts as a fresh enter.
    cc.setEnabled(false);
    frames(world, 2);
    EXPECT_EQ(zoneCount.exits, 1);
    EXPECT_EQ(memberCount.exits, 1);
    cc.setEnabled(true);
    frames(world, 2, &cc);
    EXPECT_EQ(zoneCount.enters, 2);

    // zoneCount lives on the object destroyed here, so only memberCount is read from now on. Its
    // second exit comes from the destruction, and its enters stay at 2 because nothing is left to
    // enter.
    world.destroy(zone);
    frames(world, 1);
    EXPECT_EQ(memberCount.exits, 2);
    frames(world, 3, &cc);
    EXPECT_EQ(memberCount.enters, 2);
}

TEST(Triggers, TriggerMeetingTriggerOrStaticSolidSendsNothing) {
    engine::World world;
    engine::GameObject& a = box(world, {-1, 0, -1}, {1, 2, 1}, "a", true);
    auto& aCount = a.addComponent<TriggerCounter>();
    engine::GameObject& wall = box(world, {-1, 0, -1}, {1, 2, 1}, "wall");  // static solid inside a
    auto& wallCount = wall.addComponent<TriggerCounter>();
    // A moving trigger (kinematic body) sliding through the first one.
    engine::GameObject& mover = world.createObject("mover");
    mover.transform().setPosition({-3, 1, 0});
    auto& mc = mover.addComponent<engine::BoxCollider>();
    mc.setTrigger(true);
    // The body is moved through its transform and not by forces. It is also what sets this trigger
    // apart from the static one named a, which senses nothing from the wall it shares its space
    // with.
    mover.addComponent<engine::RigidBody>().isKinematic = true;
    auto& moverCount = mover.addComponent<TriggerCounter>();
    // 60 steps of 0.1 take the mover from x = -3 to 3, right through both boxes. Its single enter
    // must therefore be the wall's, as meeting the trigger a would make it two.
    for (int i = 0; i < 60; ++i) {
        mover.transform().translate({0.1f, 0, 0}, engine::Space::World);
        frames(world, 1);
    }
    EXPECT_EQ(aCount.enters, 0);
    // The moving trigger does sense the solid wall it passes.
    EXPECT_EQ(moverCount.enters, 1);
    EXPECT_EQ(wallCount.enters, 1);
    EXPECT_EQ(moverCount.exits, 1);
}

// [SECTION] Rigid bodies --------------------------------------------------------------------

TEST(RigidBody, ThrownSphereBouncesOffAWallAndComesToRestOnTheFloor) {
    engine::World world;
    floorBlocks(world, -3, 6, -3, 3);
    box(world, {4, 0, -3}, {5, 3, 3}, "wall");
    engine::GameObject& grenade = world.createObject("grenade");
    grenade.transform().setPosition({0, 1, 0});
    auto& s = grenade.addComponent<engine::SphereCollider>();
    s.setRadius(0.1f);
    s.bounciness = 0.5f;
    auto& rb = grenade.addComponent<engine::RigidBody>();
    rb.mass = 0.4f;
    rb.angularDrag = 2.0f;
    // VelocityChange sets the speed regardless of mass, so the sphere starts at 9 along x and 3
    // upward despite its mass of 0.4.
    rb.addForce({9, 3, 0}, engine::ForceMode::VelocityChange);
    float maxX = -10;
    bool cameBack = false;
    // -1 means not yet at rest; afterwards it keeps the first frame that qualified.
    int restFrame = -1;
    for (int i = 0; i < 60 * 6; ++i) {
        frames(world, 1);
        const Vec3 p = grenade.transform().position();
        maxX = std::max(maxX, p.x);
        cameBack = cameBack || rb.velocity().x < -0.5f;
        // Speed alone could pass for rest near the top of a bounce, so the sphere must also be
        // low, under 0.2 with a radius of 0.1.
        if (restFrame < 0 && glm::length(rb.velocity()) < 0.05f && p.y < 0.2f) {
            restFrame = i;
        }
    }
    // The wall's face is at x = 4, so the centre should stop near 3.9; 0.04 is allowed on top.
    EXPECT_LT(maxX, 4.0f - 0.1f + 0.04f);  // into the wall by no more than the contact margin
    EXPECT_TRUE(cameBack);
    EXPECT_GE(restFrame, 0);
    // The run lasts 6 seconds, and the sphere has to settle within the first 5.
    EXPECT_LT(restFrame, 60 * 5);
    // A sphere lying on the floor has its centre one radius, 0.1, above it.
    EXPECT_NEAR(grenade.transform().position().y, 0.1f, 0.02f);
}

// Only a dynamic body that uses gravity falls: one with gravity off floats where it was
// left, and a kinematic one stays where its transform puts it.
TEST(RigidBody, OnlyADynamicBodyUsingGravityFalls) {
    engine::World world;
    // The body is set up before its collider joins physics, as a template's would be.
    auto sphere = [&world](const char* name, float x, bool gravity, bool kinematic) {
        engine::GameObject& o = world.createObject(name);
        o.transform().setPosition({x, 3, 0});
        auto& rb = o.addComponent<engine::RigidBody>();
        rb.useGravity = gravity;
        rb.isKinematic = kinematic;
        o.addComponent<engine::SphereCollider>().setRadius(0.2f);
        return &o.transform();
    };
    const engine::Transform* falling = sphere("falling", 0, true, false);
    const engine::Transform* floating = sphere("floating", 2, false, false);
    const engine::Transform* kinematic = sphere("kinematic", 4, true, true);
    frames(world, 30);
    // Half a second of free fall at 9.81 drops a body about 1.2 units.
    EXPECT_LT(falling->position().y, 2.0f);
    EXPECT_NEAR(floating->position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(kinematic->position().y, 3.0f, 1e-4f);
}

// [SECTION] Static triangles ----------------------------------------------------------------

TEST(StaticTriangles, BoxesAndMeshesOnTheMaskFaceOutward) {
    engine::World world;
    box(world, {0, 0, 0}, {1, 1, 1}, "block");
    box(world, {3, 0, 0}, {4, 1, 1}, "smoke", false, "Smoke");
    box(world, {6, 0, 0}, {7, 1, 1}, "trigger", true);
    wedge(world, 10, 1, 1);
    walker(world, {20, 0, 0});
    std::vector<Vec3> v;
    std::vector<int> idx;
    // The smoke box is off the mask, and the trigger and the walker are left out too, so only the
    // block and the wedge add triangles. The wedge's 8 are two end caps plus three quads of two
    // triangles each.
    world.physics().staticTriangles(engine::Layers::mask({"Block", "Walkable"}), v, idx);
    ASSERT_EQ(idx.size() % 3, 0u);
    EXPECT_EQ(idx.size() / 3, 12u + 8u);  // the block's 12, the wedge's 8
    int up = 0;
    // Reads the first 36 indices as the block's, which relies on the block, created first, also
    // being exported first.
    for (size_t i = 0; i < size_t{12} * 3; i += 3) {
        const Vec3 a = v[static_cast<size_t>(idx[i])];
        const Vec3 n = glm::cross(v[static_cast<size_t>(idx[i + 1])] - a,
                                  v[static_cast<size_t>(idx[i + 2])] - a);
        const Vec3 centre(0.5f, 0.5f, 0.5f);
        EXPECT_GT(glm::dot(n, a - centre), 0.0f);  // points away from the block's centre
        // The cross product is not normalised, but half of a unit face gives length 1, so 0.5
        // cleanly separates the top's two triangles from the sides, where y is 0, and the bottom,
        // where it is -1.
        up += n.y > 0.5f ? 1 : 0;
    }
    EXPECT_EQ(up, 2);
}

}  // namespace
