// Security cameras and their vision cones on the squad's fixture level: the sweep and its
// pauses about the placed yaw, the lamp and the retry, the fan of rays, what the rays see
// (a member, smoke, invisible volumes), the guards a sighting calls, the marks and lines
// in calm and alert, a change of ray count, and a level that is not running.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "characters/SquadFixture.h"
#include "characters/grenad.h"
#include "engine/BoxCollider.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "guards/EvilGard.h"
#include "mechanisms/CircleMeshGenerator.h"
#include "mechanisms/SecurityCamera.h"
#include "templates/LevelTemplates.h"
#include "templates/SquadTemplates.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using mechanisms::CircleMeshGenerator;
using mechanisms::SecurityCamera;

constexpr float kMemberFeet = 0.52f;
constexpr float kFloorTop = 0.5f;
const Vec4 kMarkColour{0.2f, 0.9f, 0.4f, 0.8f};
// A level eye at chest height at the floor's -x end, looking along +x down the floor's
// middle: its rays meet nothing but what is put in their way.
const Vec3 kLevelEye{10.5f, 1.2f, 14.0f};
// An eye high over the +x end looking back down at the floor, where all five rays land.
const Vec3 kHighEye{20.0f, 2.5f, 14.0f};

// Every mark made from it starts with the one material it holds.
engine::Template markTemplate() {
    auto shared = std::make_shared<engine::Material>("mark", kMarkColour);
    return engine::Template("Mark", [shared](engine::GameObject& root) {
        engine::GameObject& spot = root.world().createObject("Spot", &root.transform());
        auto& r = spot.addComponent<engine::MeshRenderer>();
        r.mesh = engine::Mesh::quad();
        r.setMaterial(shared);
    });
}

class Cameras : public testing_support::SquadLevel {
protected:
    /// A cone whose own object stands at `at` and whose eye is at `eye`, turned to `yaw`
    /// and pitched down by `pitch`; started.
    CircleMeshGenerator& cone(Vec3 eye, float yaw, float pitch = 0.0f,
                              Vec3 at = {10.5f, kFloorTop, 14.0f}) {
        engine::GameObject& o = world.createObject("Cone");
        o.transform().setPosition(at);
        auto& c = o.addComponent<CircleMeshGenerator>();
        engine::GameObject& e = world.createObject("Eye", &o.transform());
        e.transform().setPosition(eye);
        e.transform().setEulerAngles({pitch, yaw, 0.0f});
        c.originPoint = engine::Handle<engine::GameObject>(&e);
        c.lineMaterial = calm;
        c.lineMaterialAlert = alarm;
        c.markTemplate = markTemplate();
        frames(1);
        return c;
    }
    /// A camera from the level's template, placed as the loader places one.
    SecurityCamera& camera(Vec3 at, float yaw) {
        engine::GameObject& root =
            world.instantiate(templates::securityCameraTemplate(), at,
                              engine::eulerToQuat({0.0f, yaw, 0.0f}), nullptr, true);
        return *root.transform().find("Head")->gameObject().getComponent<SecurityCamera>();
    }
    static std::vector<engine::LineRenderer*> lines(const CircleMeshGenerator& c) {
        std::vector<engine::LineRenderer*> found;
        for (const engine::Transform* t : c.lineHolder()->children()) {
            if (!t->gameObject().destroyed()) {
                found.push_back(t->gameObject().getComponent<engine::LineRenderer>());
            }
        }
        return found;
    }
    static Vec4 colourOf(const CircleMeshGenerator& c, int i) {
        return c.markSprites[static_cast<size_t>(i)]->material()->color();
    }
    static bool shown(const CircleMeshGenerator& c, int i) {
        return c.marks[static_cast<size_t>(i)]->activeInHierarchy();
    }
    static bool heard(const guards::EvilGard& g) {
        return std::any_of(g.commandedTaskList.begin(), g.commandedTaskList.end(),
                           [](const guards::CommandedTask& t) {
                               return t.m_type == guards::GuardCommandTaskType::HearPlayer;
                           });
    }
    /// A smoke grenade at `at` whose cloud is on.
    void smokeAt(Vec3 at) {
        engine::GameObject& g = world.instantiate(templates::smokeGrenadeTemplate(), at,
                                                  engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        wait(3.2);
        ASSERT_TRUE(g.getComponent<characters::grenad>()->isSmokeActive());
    }
    /// Both members well off every ray of the level eye.
    void clearTheFloor() {
        place(0, {12.0f, kMemberFeet, 10.5f});
        place(1, {13.0f, kMemberFeet, 10.5f});
    }

    std::shared_ptr<engine::Material> calm = std::make_shared<engine::Material>("calm");
    std::shared_ptr<engine::Material> alarm = std::make_shared<engine::Material>("alarm");
};

// [SECTION] The sweep, the lamp and the retry ------------------------------------------------

TEST_F(Cameras, SweepsFourSecondsEndToEndWithPausesOfTwoAndAHalfAboutItsPlacedYaw) {
    for (const float placed : {0.0f, 90.0f}) {
        SCOPED_TRACE(testing::Message() << "placed at yaw " << placed);
        SecurityCamera& cam = camera({15.0f, 3.0f, 13.0f}, placed);
        frames(1);
        const double begun = world.time().fixedTime();
        // Pause starts and ends with the head's yaw about the placed one at each.
        std::vector<double> starts, ends;
        std::vector<float> yaws;
        bool pausing = false;
        while (world.time().fixedTime() - begun < 16.0) {
            frames(1);
            if (cam.gracePeriod != pausing) {
                pausing = cam.gracePeriod;
                (pausing ? starts : ends).push_back(world.time().fixedTime());
                const float yaw = engine::forwardToYaw(cam.transform().forward());
                yaws.push_back(engine::normalizeDegrees(yaw - placed + 180.0f) - 180.0f);
            }
        }
        ASSERT_EQ(starts.size(), 3u);
        ASSERT_GE(ends.size(), 2u);
        EXPECT_NEAR(starts[0] - begun, 2.0, 0.05) << "half a sweep from the middle";
        for (size_t k = 0; k < 2; ++k) {
            EXPECT_NEAR(ends[k] - starts[k], 2.5, 0.05);
            EXPECT_NEAR(starts[k + 1] - ends[k], 4.0, 0.05);
        }
        // Ends alternate +20, -20, +20; the head stands still through each pause.
        const std::vector<float> atEnds{20.0f, 20.0f, -20.0f, -20.0f, 20.0f};
        for (size_t k = 0; k < atEnds.size(); ++k) {
            EXPECT_NEAR(yaws[k], atEnds[k], 0.2f) << "transition " << k;
        }
        world.destroy(cam.transform().parent()->gameObject());
        frames(1);
    }
}

TEST_F(Cameras, TheLampFollowsTheAlertAndARetryDuringOneStartsAGreenSweepToTheRight) {
    SecurityCamera& cam = camera({15.0f, 3.0f, 13.0f}, 90.0f);
    frames(1);
    ASSERT_TRUE(cam.render);
    EXPECT_EQ(cam.render->material(), cam.greenMat);
    rules().setAlert();
    frames(1);
    EXPECT_EQ(cam.render->material(), cam.redMat);
    EXPECT_FALSE(cam.lightGReen);
    rules().alert = false;
    frames(1);
    EXPECT_EQ(cam.render->material(), cam.greenMat);

    // Turning back from the right end, mid-way, in an alert.
    wait(5.5);
    ASSERT_FALSE(cam.rightDirection);
    ASSERT_FALSE(cam.gracePeriod);
    rules().setAlert();
    frames(1);
    ASSERT_EQ(cam.render->material(), cam.redMat);
    rules().retryGame();
    EXPECT_EQ(cam.render->material(), cam.greenMat) << "at once";
    EXPECT_TRUE(cam.lightGReen);
    EXPECT_NEAR(engine::forwardToYaw(cam.transform().forward()), 90.0f, 1e-3f)
        << "back to the yaw it was placed with";
    frames(1);
    EXPECT_GT(cam.currentRotation, 0.0f) << "a new sweep, to the right";
    EXPECT_EQ(cam.render->material(), cam.greenMat);
}

// [SECTION] The fan ------------------------------------------------------------------------

TEST_F(Cameras, TheRaysFanOutEvenlyAcrossTheOpening) {
    struct Case {
        int rays;
        std::vector<float> angles;
    };
    const Case cases[] = {
        {5, {-13.0f, -6.5f, 0.0f, 6.5f, 13.0f}},
        {2, {-13.0f, 13.0f}},
        {1, {0.0f}},  // straight ahead
        {0, {}},
        {-3, {}},
    };
    clearTheFloor();
    CircleMeshGenerator& c = cone(kLevelEye, 90.0f);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.rays << " rays");
        c.rayCount = k.rays;
        frames(2);
        const std::vector<engine::LineRenderer*> drawn = lines(c);
        ASSERT_EQ(drawn.size(), k.angles.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            const Vec3 from = drawn[i]->points[0];
            const Vec3 along = drawn[i]->points[1] - from;
            EXPECT_NEAR(glm::distance(from, kLevelEye), 0.0f, 1e-4f);
            EXPECT_NEAR(glm::length(along), c.rayDistance, 1e-3f) << "nothing in the way";
            EXPECT_NEAR(engine::forwardToYaw(along) - 90.0f, k.angles[i], 1e-3f) << "ray " << i;
            EXPECT_EQ(drawn[i]->material, calm);
            EXPECT_FLOAT_EQ(drawn[i]->startWidth, c.lineWidth);
        }
    }
    EXPECT_FALSE(rules().alert);
}

// [SECTION] What the rays see --------------------------------------------------------------

TEST_F(Cameras, AMemberInTheConeRaisesTheAlertEachFrameAndCallsTheGuardsWithinTenUnits) {
    clearTheFloor();
    // Two guards off the fan's side, 10 and 10.5 units from the cone's own object, which
    // stands far from its eye: both are within 10 units of the eye, and the range is
    // measured from the object.
    guards::EvilGard& near = guardAt({19.4f, kFloorTop, 10.6f});
    guards::EvilGard& far = guardAt({18.6f, kFloorTop, 10.6f});
    frames(30);
    const Vec3 g = near.transform().position();
    CircleMeshGenerator& c = cone(kLevelEye, 90.0f, 0.0f, g + Vec3(6.0f, 0.0f, -8.0f));
    const Vec3 at = c.transform().position();
    ASSERT_NEAR(glm::distance(g, at), 10.0f, 1e-5f);
    ASSERT_NEAR(glm::distance(far.transform().position(), at), 10.5f, 0.05f);
    ASSERT_LT(glm::distance(far.transform().position(), kLevelEye), 10.0f);
    ASSERT_FALSE(rules().alert);

    place(0, {15.0f, kMemberFeet, 14.0f});
    EXPECT_TRUE(rules().alert);
    EXPECT_TRUE(heard(near));
    EXPECT_NEAR(glm::distance(near.lastTimeHeardPlayerPosition, member(0).transform().position()),
                0.0f, 0.01f);
    EXPECT_FALSE(heard(far));
    // The centre ray stopped at him: its mark is red and hidden, its line ends at him.
    EXPECT_FALSE(shown(c, 2));
    EXPECT_EQ(colourOf(c, 2), c.alertColor);
    EXPECT_NEAR(lines(c)[2]->points[1].x, 15.0f - 0.3f, 0.01f);
    EXPECT_EQ(lines(c)[2]->material, alarm);

    // Before the guard, on its way to him, could step into the ray.
    wait(0.5);
    EXPECT_FLOAT_EQ(rules().alertStartTime, static_cast<float>(world.time().fixedTime()))
        << "raised again in every frame he stays";
}

TEST_F(Cameras, AMemberInsideSmokeIsNotSeenAndWearsAPlainMark) {
    clearTheFloor();
    smokeAt({15.6f, 0.8f, 14.6f});
    place(0, {15.0f, kMemberFeet, 14.0f});
    ASSERT_TRUE(member(0).isHiddenInSmoke());
    CircleMeshGenerator& c = cone(kLevelEye, 90.0f);
    frames(2);
    EXPECT_FALSE(rules().alert);
    ASSERT_TRUE(shown(c, 2));
    const Vec3 mark = c.marks[2]->transform().position();
    EXPECT_NEAR(mark.x, 15.0f - 0.3f, 0.01f) << "on him, not on the cloud before him";
    EXPECT_NEAR(mark.y, kLevelEye.y + 0.005f, 1e-4f);
    EXPECT_EQ(colourOf(c, 2), kMarkColour);
}

TEST_F(Cameras, AMemberBehindSmokeOrAnInvisibleVolumeIsSeen) {
    clearTheFloor();
    smokeAt({13.0f, 0.8f, 14.0f});
    engine::GameObject& zone = world.createObject("GoalLikeVolume");
    zone.transform().setPosition({16.0f, 1.5f, 14.0f});
    auto& box = zone.addComponent<engine::BoxCollider>();
    box.setSize({1.0f, 3.0f, 3.0f});
    box.setTrigger(true);
    place(0, {18.0f, kMemberFeet, 14.0f});
    ASSERT_FALSE(member(0).isHiddenInSmoke());
    CircleMeshGenerator& c = cone(kLevelEye, 90.0f);
    frames(1);
    EXPECT_TRUE(rules().alert);
    EXPECT_NEAR(lines(c)[2]->points[1].x, 18.0f - 0.3f, 0.01f) << "through both, to him";
}

// [SECTION] Marks and lines ----------------------------------------------------------------

TEST_F(Cameras, AnAlertFromAnySourceTurnsEveryVisibleMarkAndLine) {
    clearTheFloor();
    CircleMeshGenerator& c = cone(kHighEye, 270.0f, 20.0f);
    frames(1);
    EXPECT_EQ(c.initMarkcolor, kMarkColour);
    ASSERT_EQ(c.marks.size(), 5u);
    const auto all = [&](Vec4 colour, const std::shared_ptr<engine::Material>& m) {
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(testing::Message() << "ray " << i);
            ASSERT_TRUE(shown(c, i));
            EXPECT_NEAR(c.marks[static_cast<size_t>(i)]->transform().position().y,
                        kFloorTop + 0.005f, 1e-4f)
                << "on the floor";
            EXPECT_EQ(colourOf(c, i), colour);
            EXPECT_EQ(lines(c)[static_cast<size_t>(i)]->material, m);
        }
    };
    all(kMarkColour, calm);
    rules().setAlert();  // a guard's, say
    frames(1);
    all(c.alertColor, alarm);
    rules().alert = false;
    frames(1);
    all(kMarkColour, calm);
}

TEST_F(Cameras, ChangingTheRayCountMakesANewSetOfMarksAndKeepsTheOld) {
    clearTheFloor();
    CircleMeshGenerator& c = cone(kHighEye, 270.0f, 20.0f);
    const std::vector<engine::Handle<engine::GameObject>> first = c.marks;
    ASSERT_EQ(first.size(), 5u);
    c.rayCount = 3;
    frames(2);
    EXPECT_EQ(c.currentMarks, 3);
    ASSERT_EQ(c.marks.size(), 3u);
    EXPECT_EQ(lines(c).size(), 3u);
    for (const engine::Handle<engine::GameObject>& m : c.marks) {
        EXPECT_TRUE(std::find(first.begin(), first.end(), m) == first.end()) << "a new mark";
    }
    EXPECT_TRUE(std::all_of(first.begin(), first.end(),
                            [](const engine::Handle<engine::GameObject>& m) { return bool(m); }));
    // Each mark has its colour to itself.
    rules().setAlert();
    frames(1);
    c.markSprites[0]->material()->setColor(Vec4(0.0f));
    EXPECT_EQ(colourOf(c, 1), c.alertColor);
}

TEST_F(Cameras, NothingIsCastWhileTheLevelIsNotRunning) {
    clearTheFloor();
    CircleMeshGenerator& c = cone(kLevelEye, 90.0f);
    const Vec3 end = lines(c)[2]->points[1];
    hub().levelDone = true;
    place(0, {15.0f, kMemberFeet, 14.0f});
    frames(5);
    EXPECT_FALSE(rules().alert);
    EXPECT_EQ(lines(c)[2]->points[1], end) << "the last lines stay as they were";
    hub().levelDone = false;
    frames(1);
    EXPECT_TRUE(rules().alert);
}

// [SECTION] The level's camera -------------------------------------------------------------

// Placed as the levels place theirs, over a wall two blocks high: the centre ray meets the
// floor six to nine units ahead, and nothing of the camera's own stops its rays.
TEST_F(Cameras, TheTemplateLooksAtTheFloorAheadOfIt) {
    clearTheFloor();
    SecurityCamera& cam = camera({10.0f, 3.0f, 13.8f}, 90.0f);
    cam.canMove = false;
    frames(2);
    auto* c = cam.getComponentInChildren<CircleMeshGenerator>();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->marks.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(shown(*c, i)) << "ray " << i;
        EXPECT_NEAR(c->marks[static_cast<size_t>(i)]->transform().position().y, kFloorTop + 0.005f,
                    1e-4f);
    }
    const float ahead = c->marks[2]->transform().position().x - 10.0f;
    EXPECT_GT(ahead, 6.0f);
    EXPECT_LT(ahead, 9.0f);
}

}  // namespace
