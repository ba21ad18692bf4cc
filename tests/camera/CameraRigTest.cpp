// The camera rig: the follow camera's headings, zoom and scroll, the camera controls, the
// screen-edge scroll areas, the planning and mini-map cameras, the see-through blocks, and
// the level's rig as built.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FixtureLevel.h"
#include "TestWorld.h"
#include "camera/CameraChanger.h"
#include "camera/CameraTransparancyObjects.h"
#include "camera/InGameMainCamera.h"
#include "camera/cameraFollow.h"
#include "camera/miniMapCamera.h"
#include "camera/mouseScreenScroll.h"
#include "characters/Player.h"
#include "characters/calc.h"
#include "characters/inputPlayer.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/EndGoal.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "templates/CameraRig.h"
#include "templates/GameScenes.h"

namespace {

using camera::CameraDirectionType;
using engine::Vec2;
using engine::Vec3;
using game::InGameManager;
using testing_support::kDt;

// Long enough for the damped follow (one second of smoothing) to settle to well under a
// thousandth of a unit.
constexpr int kSettleFrames = 20 * 60;
// Used for degrees as well as for units, since the angle checks take the same tolerance.
constexpr float kNear = 1e-3f;

// Each axis is held to the tolerance by itself, so a failure names the axis. The points may lie up
// to about 1.7 times the tolerance apart.
void expectNear(Vec3 got, Vec3 want, float tolerance = kNear) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// Same turn: unit quaternions q and -q are one rotation.
void expectSameTurn(const engine::Quat& got, const engine::Quat& want) {
    // The dot product is the cosine of half the angle between the two turns, so a slack of 1e-6
    // lets through about 0.16 degrees.
    EXPECT_NEAR(std::abs(glm::dot(got, want)), 1.0f, 1e-6f);
}

class CameraRig : public testing::Test {
protected:
    // A world of its own for the next case of a table: an empty scene and a fresh hub.
    void fresh() { owned_ = std::make_unique<engine::World>(); }

    InGameManager& hub() { return *InGameManager::GetInstance(world()); }

    // A squad member standing at `at`; the first one made becomes the current member.
    characters::Player& member(Vec3 at) {
        engine::GameObject& o = world().createObject("Black");
        o.transform().setPosition(at);
        return o.addComponent<characters::Player>();
    }

    camera::cameraFollow& follow(CameraDirectionType heading = CameraDirectionType::forward) {
        engine::GameObject& o = world().createObject("Main Camera");
        o.addComponent<engine::Camera>();
        auto& f = o.addComponent<camera::cameraFollow>();
        f.cameraDirection = heading;
        return f;
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world().runFrame(kDt);
        }
    }

    // One frame with the pointer resting at `at`, or tapping there.
    void pointerFrame(Vec2 at, bool tap = false) {
        world().beginFrame(kDt);
        world().input().setPointer(at, tap);
        if (tap) {
            world().input().setPointer(at, false);
        }
        world().simulate();
        world().endFrame();
    }

    engine::World& world() { return *owned_; }

private:
    std::unique_ptr<engine::World> owned_ = std::make_unique<engine::World>();
};

// [SECTION] Follow camera -------------------------------------------------------------------

TEST_F(CameraRig, FollowHeadsForTheHeadingsSideOfTheMemberAtTheZoomsDistance) {
    // With the hub's MaxZoomOut 5: distance 3 + Z / 5, height 1 + Z, pitch 20 + 6 Z.
    struct Case {
        CameraDirectionType heading;
        float zoom;
        Vec3 member;
        Vec3 camera;
        float yaw;
        float pitch;
    };
    // Traced for the second row: Z = 3.62 gives distance 3 + 0.724 = 3.724, height 4.62 and pitch
    // 20 + 21.72 = 41.72. The camera stands opposite to where it looks, so heading right puts it
    // on the -x side: 10 - 4 = 6 in the first row.
    const Case cases[] = {
        {CameraDirectionType::right, 5.0f, {10, 0, 20}, {6, 6, 20}, 90.0f, 50.0f},
        {CameraDirectionType::forward, 3.62f, {0, 0, 0}, {0, 4.62f, -3.724f}, 0.0f, 41.72f},
        {CameraDirectionType::backWard, 0.0f, {2, 1, 3}, {2, 2, 6}, 180.0f, 20.0f},
        {CameraDirectionType::left, 2.5f, {-4, 0.5f, 1}, {-0.5f, 4, 1}, 270.0f, 35.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.heading));
        fresh();
        hub().CameraZoomOut = c.zoom;
        member(c.member);
        camera::cameraFollow& cam = follow(c.heading);

        run(1);
        // The goal is worked out in full in the first frame, while the transform only drifts
        // towards it; hence the goal is checked now and the transform after settling.
        EXPECT_NEAR(cam.cameraGeneralPosition.x, c.camera.x, kNear);
        EXPECT_NEAR(cam.cameraGeneralPosition.z, c.camera.z, kNear);
        run(kSettleFrames);
        expectNear(cam.transform().position(), c.camera);
        const Vec3 euler = cam.transform().eulerAngles();
        EXPECT_NEAR(euler.x, c.pitch, kNear);
        EXPECT_NEAR(euler.y, c.yaw, kNear);
        EXPECT_NEAR(euler.z, 0.0f, kNear);
    }
}

TEST_F(CameraRig, FollowDoesNotMoveWithoutACurrentMemberExceptInConstruction) {
    // Construction mode follows the last placed piece, and with none the origin.
    struct Case {
        game::GameMode mode;
        Vec3 settlesAt;
    };
    // Away from the origin and from the place construction mode settles at, so a camera that moved
    // when it should not have is noticed.
    const Vec3 start{1, 2, 3};
    // The Make row is height 6 and distance 4 from the origin, the figures the formulas of the
    // test above give for Z = 5 (1 + 5 and 3 + 5 / 5).
    const Case cases[] = {
        {game::GameMode::Play, start},
        {game::GameMode::None, start},
        {game::GameMode::Make, {0, 6, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        fresh();
        hub().currentplayMode = c.mode;
        camera::cameraFollow& cam = follow();
        cam.transform().setPosition(start);
        cam.transform().setEulerAngles({10, 20, 0});
        const engine::Quat turn = cam.transform().rotation();

        run(kSettleFrames);
        expectNear(cam.transform().position(), c.settlesAt);
        // In construction mode the camera does follow, so its starting turn is not expected to
        // survive.
        if (c.mode != game::GameMode::Make) {
            expectSameTurn(cam.transform().rotation(), turn);
        }
    }
}

TEST_F(CameraRig, NextAndPrevAngleTurnAQuarterEachWay) {
    using D = CameraDirectionType;
    struct Case {
        D from;
        D next;
        D prev;
    };
    // The rows form one ring: NextAngle goes forward, left, backWard, right and back to forward,
    // and PrevAngle walks it the other way. The enum's numeric order is not the turning order.
    const Case cases[] = {
        {D::forward, D::left, D::right},
        {D::backWard, D::right, D::left},
        {D::right, D::forward, D::backWard},
        {D::left, D::backWard, D::forward},
    };
    // No frame is run in this test: the turns change the heading field at once, and one camera
    // serves all rows because each sets its own starting heading.
    camera::cameraFollow& cam = follow();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        cam.cameraDirection = c.from;
        cam.NextAngle();
        EXPECT_EQ(cam.cameraDirection, c.next);
        cam.PrevAngle();
        EXPECT_EQ(cam.cameraDirection, c.from);
        cam.PrevAngle();
        EXPECT_EQ(cam.cameraDirection, c.prev);

        cam.cameraDirection = c.from;
        for (int i = 0; i < 4; ++i) {
            cam.NextAngle();
        }
        EXPECT_EQ(cam.cameraDirection, c.from);
    }
}

// The heading is a plain int underneath: a value outside the four steers and turns as
// forward does, and a turn brings it back onto the four.
TEST_F(CameraRig, AHeadingOutsideTheFourActsAsForward) {
    camera::cameraFollow& cam = follow();
    for (const int value : {-1, 4}) {
        SCOPED_TRACE(value);
        const auto unknown = static_cast<CameraDirectionType>(value);
        EXPECT_EQ(characters::calc::fixInputForCameraAngle({1, 0, 0}, unknown), Vec3(1, 0, 0));
        EXPECT_EQ(characters::calc::fixInputForCameraAngle({0, 0, 1}, unknown), Vec3(0, 0, 1));
        cam.cameraDirection = unknown;
        cam.NextAngle();
        EXPECT_EQ(cam.cameraDirection, CameraDirectionType::left);
        cam.cameraDirection = unknown;
        cam.PrevAngle();
        EXPECT_EQ(cam.cameraDirection, CameraDirectionType::right);
    }
}

TEST_F(CameraRig, SetDistanceAndHeightMapOntoTheirRanges) {
    camera::cameraFollow& cam = follow();
    // Both are linear in v from 0 to 1: distance is 3.5 + 11.5 v and height 0.5 + 14.5 v. At v =
    // 0.5 that makes 9.25 and 7.75.
    const float cases[][3] = {{0.0f, 3.5f, 0.5f}, {0.5f, 9.25f, 7.75f}, {1.0f, 15.0f, 15.0f}};
    for (const auto& [v, d, h] : cases) {
        cam.SetDistance(v);
        cam.SetHeight(v);
        EXPECT_FLOAT_EQ(cam.distance, d);
        EXPECT_FLOAT_EQ(cam.height, h);
    }
}

TEST_F(CameraRig, ATrainingLevelStartsFromTheRightOthersKeepTheirHeading) {
    struct Case {
        bool training;
        CameraDirectionType designed;
        CameraDirectionType started;
    };
    const Case cases[] = {
        {true, CameraDirectionType::backWard, CameraDirectionType::right},
        {false, CameraDirectionType::backWard, CameraDirectionType::backWard},
        {false, CameraDirectionType::left, CameraDirectionType::left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.training);
        fresh();
        hub().isTrainingLevel = c.training;
        camera::cameraFollow& cam = follow(c.designed);
        // Values the start must overwrite. Without them the checks below could pass on whatever
        // the fields held before.
        cam.screenScrollTargetPos = {1, 2, 3};
        cam.cameraGeneralPosition = {4, 5, 6};

        run(1);  // no member yet: only the start
        EXPECT_EQ(cam.cameraDirection, c.started);
        EXPECT_EQ(hub().camera_follow.get(), &cam);
        EXPECT_EQ(cam.m_cam.get(), cam.getComponent<engine::Camera>());
        EXPECT_EQ(cam.screenScrollTargetPos, Vec3(150, 0, 150));
        EXPECT_EQ(cam.cameraGeneralPosition, Vec3(0));
    }
}

TEST_F(CameraRig, TheTraceCarriesTheHeadingWhileTheFollowCameraLives) {
    camera::cameraFollow& cam = follow(CameraDirectionType::right);
    nlohmann::ordered_json line;
    world().trace().writeInto(line);
    EXPECT_EQ(line["cameraDirection"], 2);
    cam.NextAngle();
    world().trace().writeInto(line);
    EXPECT_EQ(line["cameraDirection"], 0);

    world().destroy(cam.gameObject());
    run(1);
    nlohmann::ordered_json after;
    world().trace().writeInto(after);
    EXPECT_FALSE(after.contains("cameraDirection"));
}

TEST_F(CameraRig, ScrollingMovesTheTargetAlongTheFirstEdgeAndSpeedsUp) {
    // Left and top held together: the hub's order puts left first.
    struct Case {
        float startSpeed;
        float speedAfterASecond;
        float xAfterASecond;
    };
    const Case cases[] = {
        // Nine (three times CameraScrollSpeed) is the most it builds up to.
        {9.0f, 9.0f, 150.0f - 9.0f},
        // From rest it gains two a second: 2 k / 60 in frame k.
        {0.0f, 2.0f, 150.0f - 61.0f / 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startSpeed);
        fresh();
        hub().currentplayMode = game::GameMode::Make;
        auto& edges =
            world().createObject("ScreenScroll").addComponent<camera::mouseScreenScroll>();
        camera::cameraFollow& cam = follow();
        run(1);
        ASSERT_EQ(cam.screenScrollTargetPos, Vec3(0));  // no piece placed: the origin

        cam.followScreenScroll = true;
        cam.screenScrollTargetPos = {150, 0, 150};
        cam.currentCameraScrollSpeed = c.startSpeed;
        edges.screenScrollLeftEntered();
        edges.screenScrollTopEntered();
        run(60);
        EXPECT_NEAR(cam.currentCameraScrollSpeed, c.speedAfterASecond, kNear);
        expectNear(cam.screenScrollTargetPos, {c.xAfterASecond, 0, 150});
        EXPECT_EQ(cam.cameraScreenScroll, Vec3(-1, 0, 0));

        // Twice the distance and the height while scrolling, behind the scrolled-to point.
        edges.screenScrollLeftExited();
        edges.screenScrollTopExited();
        run(kSettleFrames);
        expectNear(cam.transform().position(), {c.xAfterASecond, 12, 150 - 16});
    }
}

// A zoom change glides: the view's zoom (and with it the pitch, 6 degrees a unit) eases to
// the hub's in about its quarter second of smoothing, where it used to jump in one frame.
TEST_F(CameraRig, AZoomChangeEasesInsteadOfJumping) {
    member({0, 0, 0});
    camera::cameraFollow& cam = follow();
    run(kSettleFrames);  // placed at the hub's zoom 5 at once, pitch 50
    ASSERT_FLOAT_EQ(cam.zoomShown(), 5.0f);

    hub().CameraZoomOut = 0.0f;
    run(1);
    EXPECT_GT(cam.zoomShown(), 4.5f) << "a tenth of the way or less in the first frame";
    EXPECT_GT(cam.transform().eulerAngles().x, 47.0f);
    run(14);  // a quarter second
    EXPECT_LT(cam.zoomShown(), 4.0f);
    EXPECT_GT(cam.zoomShown(), 0.5f);
    run(45);  // a second in all
    EXPECT_NEAR(cam.zoomShown(), 0.0f, 0.02f);
    run(kSettleFrames);
    EXPECT_NEAR(cam.transform().eulerAngles().x, 20.0f, kNear);
    expectNear(cam.transform().position(), {0, 1, -3});
}

// The start framing: from the closest zoom up, the first whose settled view keeps the member,
// the guards within 8 units of him and 8 units of his way to the goal inside the framing box.
// Heading right: the screen's up is +x, its right -z.
class Framing : public CameraRig {
protected:
    void SetUp() override {
        CameraRig::SetUp();
        hub().MaxZoomOut = 8.0f;
        hub().CameraZoomOut = 8.0f;
        hub().currentplayMode = game::GameMode::Play;
        black = &member({0, 0, 0});
    }

    // The rig's follow camera, framing in the middle three fifths of the screen each way.
    camera::cameraFollow& framingCamera() {
        camera::cameraFollow& cam = follow(CameraDirectionType::right);
        cam.height = 14.0f;
        cam.distance = 17.885f;
        cam.buildXAngle = 80.0f;
        cam.cameraMagicFactore = -1.079f;
        cam.frameAtStart = true;
        cam.framingMinZoom = 1.0f;
        cam.framingBox = {0.2f, 0.2f, 0.8f, 0.8f};
        return cam;
    }

    void guardAt(Vec3 at) {
        engine::GameObject& o = world().createObject("Guard");
        o.transform().setPosition(at);
        o.addComponent<guards::EvilGard>();
    }

    // Whether `p` lies in the middle three fifths of the screen seen from `cam` settled at
    // `zoom`.
    static bool inBox(const camera::cameraFollow& cam, float zoom, Vec3 p) {
        engine::GameObject& probe = cam.world().createObject("probe");
        probe.transform().setPosition(cam.settledPosition({0, 0, 0}, zoom));
        probe.transform().setEulerAngles(cam.settledAngles(zoom));
        auto& view = probe.addComponent<engine::Camera>();
        const Vec3 s = view.worldToScreenPoint(p, 1280, 720);
        const bool in = s.z > 0 && s.x >= 0.2f * 1280 && s.x <= 0.8f * 1280 && s.y >= 0.2f * 720 &&
                        s.y <= 0.8f * 720;
        cam.world().destroy(probe);
        return in;
    }

    characters::Player* black = nullptr;
};

// The closest zoom, in tenths from 1, whose view frames every point; 0 for none.
float closestFraming(const camera::cameraFollow& cam, const std::vector<Vec3>& points,
                     bool (*inBox)(const camera::cameraFollow&, float, Vec3)) {
    for (int tenth = 10; tenth <= 80; ++tenth) {
        const float zoom = static_cast<float>(tenth) / 10.0f;
        if (std::all_of(points.begin(), points.end(),
                        [&](Vec3 p) { return inBox(cam, zoom, p); })) {
            return zoom;
        }
    }
    return 0.0f;
}

TEST_F(Framing, TheLevelOpensAtTheClosestZoomThatFramesTheNearGuardsAndTheWay) {
    const Vec3 head{0, 1.8f, 0};
    struct Case {
        const char* what;
        Vec3 guard;
        Vec3 goal;
        std::vector<Vec3> framed;  // besides the member's feet and head
        float zoom;                // where no zoom frames them all; 0: the closest that does
    };
    const Case cases[] = {
        // Behind the camera's side of him no view frames him: the widest is taken, but only
        // for a guard within 8 units.
        {"a guard 7.9 units behind", {-7.9f, 0, 0}, {}, {}, 8.0f},
        {"a guard 8.1 units behind", {-8.1f, 0, 0}, {}, {}, 1.0f},
        {"a guard 7 units aside", {0, 0, -7}, {}, {{0, 0, -7}, {0, 1.8f, -7}}, 0.0f},
        {"a goal 20 units aside: its first 8", {0, 0, 30}, {0, 0, -20}, {{0, 0, -8}}, 0.0f},
        {"a goal 20 units behind: its first 8", {0, 0, 30}, {-20, 0, 0}, {}, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        SetUp();
        guardAt(c.guard);
        if (c.goal != Vec3(0)) {
            engine::GameObject& goal = world().createObject("Goal");
            goal.transform().setPosition(c.goal);
            goal.addComponent<game::EndGoal>();
        }
        camera::cameraFollow& cam = framingCamera();
        run(3);
        EXPECT_EQ(cam.cameraDirection, CameraDirectionType::right) << "framed by zoom alone";
        EXPECT_FLOAT_EQ(cam.zoomShown(), hub().CameraZoomOut) << "it opens on the framed view";
        if (c.zoom > 0.0f) {
            EXPECT_NEAR(hub().CameraZoomOut, c.zoom, 0.01f);
            continue;
        }
        std::vector<Vec3> points{Vec3(0), head};
        points.insert(points.end(), c.framed.begin(), c.framed.end());
        const float want = closestFraming(cam, points, &inBox);
        ASSERT_GT(want, 1.5f) << "the case does not need a wider view";
        EXPECT_NEAR(hub().CameraZoomOut, want, 0.01f);
    }
}

TEST_F(Framing, TheFramingHappensOnceAndThePlayersZoomHolds) {
    guardAt({-7, 0, 0});
    camera::cameraFollow& cam = framingCamera();
    run(3);
    EXPECT_NEAR(hub().CameraZoomOut, 8.0f, 1e-3f);
    hub().CameraZoomOut = 2.0f;  // the player zooms in
    run(60);
    EXPECT_FLOAT_EQ(hub().CameraZoomOut, 2.0f);
    EXPECT_NEAR(cam.zoomShown(), 2.0f, 0.1f);
}

TEST_F(CameraRig, TheWheelZoomsWithinTheSlidersRangeAndTheSliderFollowsTheZoom) {
    engine::GameObject& panel = world().createObject("CameraPanel");
    auto& changer = panel.addComponent<camera::CameraChanger>();
    changer.maxZoomOut = 8.0f;
    changer.cameraInitValue = 4.0f;
    auto& slider = world().createObject("Zoom").addComponent<engine::UiSlider>();
    slider.minValue = 1.0f;
    slider.maxValue = 8.0f;
    changer.zoomSlider = engine::Handle<engine::UiSlider>(&slider);
    run(1);
    ASSERT_FLOAT_EQ(hub().CameraZoomOut, 4.0f);
    EXPECT_FLOAT_EQ(slider.value, 4.0f);

    struct Turn {
        float notches;
        float zoom;
    };
    // Away from the player zooms in, half a unit a notch, never past the slider's ends.
    const Turn turns[] = {{1.0f, 3.5f},  {-3.0f, 5.0f}, {0.5f, 4.75f},
                          {10.0f, 1.0f}, {-1.0f, 1.5f}, {-20.0f, 8.0f}};
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.notches);
        world().beginFrame(kDt);
        world().input().addWheel(t.notches);
        world().simulate();
        world().endFrame();
        EXPECT_FLOAT_EQ(hub().CameraZoomOut, t.zoom);
        EXPECT_FLOAT_EQ(slider.value, t.zoom);
    }
    run(1);
    EXPECT_FLOAT_EQ(hub().CameraZoomOut, 8.0f) << "a frame without notches changes nothing";

    // Without a slider the wheel keeps to 0 .. maxZoomOut.
    changer.zoomSlider = {};
    for (const Turn& t : {Turn{40.0f, 0.0f}, Turn{-40.0f, 8.0f}}) {
        world().beginFrame(kDt);
        world().input().addWheel(t.notches);
        world().simulate();
        world().endFrame();
        EXPECT_FLOAT_EQ(hub().CameraZoomOut, t.zoom);
    }
}

// Two fingers on the level pinch the zoom, 0.02 units a pixel of spread: apart zooms in,
// together out; a third finger makes it no pinch.
TEST_F(CameraRig, TwoFingersPinchTheZoomAndAThirdMakesItNoPinch) {
    engine::GameObject& panel = world().createObject("CameraPanel");
    auto& changer = panel.addComponent<camera::CameraChanger>();
    changer.maxZoomOut = 8.0f;
    changer.cameraInitValue = 4.0f;
    run(1);
    const auto frame = [this](const std::vector<std::pair<int, float>>& fingers) {
        world().beginFrame(kDt);
        for (const auto& [id, x] : fingers) {
            world().input().setPointer(id, {x, 300.0f}, true);
        }
        world().simulate();
        world().endFrame();
    };
    frame({{1, 600.0f}, {2, 700.0f}});  // down: 100 px apart, nothing moves yet
    EXPECT_FLOAT_EQ(hub().CameraZoomOut, 4.0f);
    frame({{1, 575.0f}, {2, 725.0f}});  // 50 px wider: a whole unit in
    EXPECT_NEAR(hub().CameraZoomOut, 3.0f, 1e-4f);
    frame({{1, 600.0f}, {2, 700.0f}});  // back together: out again
    EXPECT_NEAR(hub().CameraZoomOut, 4.0f, 1e-4f);
    // A third finger: no pinch at all.
    frame({{1, 500.0f}, {2, 800.0f}, {3, 100.0f}});
    EXPECT_NEAR(hub().CameraZoomOut, 4.0f, 1e-4f);
}

// [SECTION] Camera controls and edge scroll -------------------------------------------------

TEST_F(CameraRig, CameraChangerSetsTheZoomAndTurnsTheFollowCamera) {
    auto& changer = world().createObject("CameraPanel").addComponent<camera::CameraChanger>();
    changer.maxZoomOut = 6.0f;
    EXPECT_TRUE(changer.callUiHandler("OnCameraTurnLeft")) << "no follow camera yet";

    camera::cameraFollow& cam = follow();
    run(1);
    EXPECT_FLOAT_EQ(hub().MaxZoomOut, 6.0f);
    EXPECT_FLOAT_EQ(hub().CameraZoomOut, 3.62f);

    EXPECT_TRUE(changer.callUiHandler("OnCameraTurnLeft"));
    EXPECT_EQ(cam.cameraDirection, CameraDirectionType::left);
    EXPECT_TRUE(changer.callUiHandler("OnCameraTurnRight"));
    EXPECT_TRUE(changer.callUiHandler("OnCameraTurnRight"));
    EXPECT_EQ(cam.cameraDirection, CameraDirectionType::right);

    changer.OnCameraZoomChanged(1.5f);
    EXPECT_FLOAT_EQ(hub().CameraZoomOut, 1.5f);
}

TEST_F(CameraRig, EachEdgeHandlerPairSetsAndClearsOnlyItsFlag) {
    auto& edges = world().createObject("ScreenScroll").addComponent<camera::mouseScreenScroll>();
    struct Case {
        const char* entered;
        const char* exited;
        bool InGameManager::*flag;
    };
    const Case cases[] = {
        {"screenScrollLeftEntered", "screenScrollLeftExited", &InGameManager::Ui_LeftScreenScroll},
        {"screenScrollRightEntered", "screenScrollRightExited",
         &InGameManager::Ui_RightScreenScroll},
        {"screenScrollTopEntered", "screenScrollTopExited", &InGameManager::Ui_TopScreenScroll},
        {"screenScrollBottomEntered", "screenScrollBottompExited",
         &InGameManager::Ui_BottomScreenScroll},
    };
    auto raised = [&] {
        std::vector<bool> flags;
        for (const Case& c : cases) {
            flags.push_back(hub().*c.flag);
        }
        return flags;
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].entered);
        ASSERT_TRUE(edges.callUiHandler(cases[i].entered));
        std::vector<bool> want(std::size(cases), false);
        want[i] = true;
        EXPECT_EQ(raised(), want);
        ASSERT_TRUE(edges.callUiHandler(cases[i].exited));
        EXPECT_EQ(raised(), std::vector<bool>(std::size(cases), false));
    }
}

// [SECTION] Planning and mini-map cameras ---------------------------------------------------

TEST_F(CameraRig, PlanningCameraStaysWhereItWasScrolledToUntilItFollowsAgain) {
    engine::GameObject& target = world().createObject("member");
    target.transform().setPosition({10, 0, 0});
    engine::GameObject& overlay = world().createObject("overlay");
    auto& cam = world().createObject("PlanningCamera").addComponent<camera::InGameMainCamera>();
    EXPECT_EQ(hub().m_Camera.get(), &cam);
    cam.transform().setEulerAngles({30, 45, 0});
    const engine::Quat turn = cam.transform().rotation();
    cam.offsetPos = {0, 5, -5};
    cam.otherCamera.emplace_back(&overlay);
    auto& edges = world().createObject("ScreenScroll").addComponent<camera::mouseScreenScroll>();

    cam.followHumain(target.transform());
    run(120);
    expectNear(cam.transform().position(), {10, 5, -5});

    // A sixth of a unit a frame, toward -x only: left comes before top.
    edges.screenScrollLeftEntered();
    edges.screenScrollTopEntered();
    run(30);
    edges.screenScrollLeftExited();
    edges.screenScrollTopExited();
    expectNear(cam.transform().position(), {5, 5, -5});
    run(60);
    expectNear(cam.transform().position(), {5, 5, -5});
    EXPECT_TRUE(cam.followScreenScroll);

    cam.followHumain(target.transform());
    run(120);
    expectNear(cam.transform().position(), {10, 5, -5});
    EXPECT_EQ(cam.transform().rotation(), turn);
    EXPECT_EQ(overlay.transform().position(), cam.transform().position());
    expectSameTurn(overlay.transform().rotation(), turn);
}

TEST_F(CameraRig, MiniMapCameraHangsAboveTheCurrentMember) {
    engine::GameObject& view = world().createObject("MiniMapCamera");
    view.transform().setPosition({1, 2, 3});
    view.addComponent<engine::Camera>();
    auto& mini = view.addComponent<camera::miniMapCamera>();
    run(2);
    EXPECT_EQ(view.transform().position(), Vec3(1, 2, 3)) << "no member yet";
    EXPECT_EQ(mini.igm, &hub());
    EXPECT_EQ(mini.m_cam.get(), view.getComponent<engine::Camera>());

    characters::Player& black = member({3, 0.5f, -2});
    run(1);
    expectNear(view.transform().position(), {3, 7.5f, -2});
    black.transform().setPosition({-4, 1, 6});
    run(1);
    expectNear(view.transform().position(), {-4, 8, 6});
}

// [SECTION] See-through blocks ------------------------------------------------------------

// A block as the level builds one: the colliding object, drawn by face pieces under it.
struct TestBlock {
    engine::GameObject* object;
    std::vector<engine::MeshRenderer*> pieces;
    // Shared by all the block's pieces and kept here so that a test can tell by pointer whether a
    // piece has its own material back.
    std::shared_ptr<engine::Material> own;
};

class SeeThrough : public CameraRig {
protected:
    void SetUp() override {
        CameraRig::SetUp();
        glass->transparent = true;
        engine::GameObject& view = world().createObject("Main Camera");
        view.transform().setPosition({0, 3, -8});
        scan = &view.addComponent<camera::CameraTransparancyObjects>();
        scan->transparantMaterial = glass;
        // The member stands on a floor block, as in a level: the ray to his feet ends on it.
        floor = block({0, -0.5f, 0}, {1, 1, 1});
        engine::GameObject& o = world().createObject("Black");
        controls = &o.addComponent<characters::inputPlayer>();
        walker = &o.addComponent<characters::Player>();
    }

    TestBlock block(Vec3 centre, Vec3 size, const char* layer = "Block", int pieces = 2) {
        engine::GameObject& o = world().createObject("block");
        o.setLayer(engine::Layers::nameToLayer(layer));
        o.transform().setPosition(centre);
        o.addComponent<engine::BoxCollider>().setSize(size);
        TestBlock b{&o, {}, std::make_shared<engine::Material>("stone")};
        for (int i = 0; i < pieces; ++i) {
            auto& r =
                world().createObject("piece", &o.transform()).addComponent<engine::MeshRenderer>();
            r.setMaterial(b.own);
            b.pieces.push_back(&r);
        }
        return b;
    }

    // Whether every piece of the block shows the see-through material, or every piece its
    // own; anything else fails.
    bool seeThrough(const TestBlock& b) {
        int through = 0;
        for (const engine::MeshRenderer* r : b.pieces) {
            EXPECT_TRUE(r->material() == glass || r->material() == b.own);
            through += r->material() == glass ? 1 : 0;
        }
        // A block caught half changed fails here, so the answer returned stands for the whole
        // block. With no pieces it would be false.
        EXPECT_TRUE(through == 0 || through == static_cast<int>(b.pieces.size()));
        return through > 0;
    }

    // Frames of a quarter second and one fixed step more: a scan runs in them.
    void scanPeriod() { run(static_cast<int>(std::ceil((0.25 + 0.02) / kDt))); }

    // Compared by pointer throughout, so the scan has to hand out this very material and not a
    // copy of it.
    std::shared_ptr<engine::Material> glass =
        std::make_shared<engine::Material>("glass", engine::Vec4(1, 1, 1, 0.3f));
    camera::CameraTransparancyObjects* scan = nullptr;
    TestBlock floor;
    characters::inputPlayer* controls = nullptr;
    characters::Player* walker = nullptr;
};

TEST_F(SeeThrough, AHidingWallTurnsSeeThroughWithinAScanAndBackOnceHeIsOut) {
    // Three high, between the camera and the member (at the origin); a wall on another layer
    // nearer to him.
    const TestBlock wall = block({0, 1.5f, -3}, {3, 3, 1});
    // The rays to the feet and to 0.9 above them cross this fence, at heights of about 0.56 and
    // 1.29, so only its layer keeps it from being changed.
    const TestBlock fence = block({0, 1, -1.5f}, {3, 2, 0.2f}, "Default");
    ASSERT_EQ(hub().currentPlayer().get(), walker);

    scanPeriod();
    EXPECT_TRUE(seeThrough(wall));
    EXPECT_FALSE(seeThrough(fence));
    EXPECT_FALSE(seeThrough(floor)) << "the block he stands on hides nothing";
    // The list counts pieces, not blocks: two here. At the wall's depth the three rays pass at
    // heights of about 1.13, 1.69 and 2.25, all within its three units.
    EXPECT_EQ(scan->objects.size(), wall.pieces.size()) << "hit by three rays, taken once";
    EXPECT_EQ(scan->originalMat.size(), wall.pieces.size());
    EXPECT_EQ(scan->originalMat[wall.pieces[0]], wall.own);
    EXPECT_TRUE(scan->newObjects.empty());
    const float firstScan = scan->lastTimeFade;
    // The scan waits until a quarter second has gone by and then runs in the next fixed step of
    // 0.02, so its time falls between 0.25 and 0.27.
    EXPECT_GT(firstScan, 0.25f);
    EXPECT_LE(firstScan, 0.27f);

    // Out from behind it, to the side.
    walker->transform().setPosition({6, 0, 0});
    scanPeriod();
    EXPECT_FALSE(seeThrough(wall));
    EXPECT_FALSE(seeThrough(fence));
    EXPECT_TRUE(scan->objects.empty());
    EXPECT_TRUE(scan->originalMat.empty());
    EXPECT_EQ(scan->castCount, 0);
    EXPECT_GT(scan->lastTimeFade, firstScan + 0.25f);
}

TEST_F(SeeThrough, ACrouchedMembersHeadRayIsNotCast) {
    // Only the ray towards 1.8 above his feet passes this block, from a camera level with
    // that point.
    scan->transform().setPosition({0, 1.8f, -10});
    // It spans heights 1.5 to 2.1 halfway along. The level ray meets it at 1.8, while the one to
    // 0.9 passes at about 1.35 and the one to the feet at 0.9, both beneath it.
    const TestBlock lintel = block({0, 1.8f, -5}, {3, 0.6f, 0.2f});
    struct Case {
        bool crouched;
        bool hidden;
    };
    // The cases share one world on purpose: the last one checks that a block already see-through
    // is given back when he crouches, not merely left alone.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.crouched);
        controls->isCrouched = c.crouched;
        scanPeriod();
        EXPECT_EQ(seeThrough(lintel), c.hidden);
        // Standing, the last ray is the one to 1.8, which hits the block; crouched, it is the one
        // to 0.9, which hits nothing.
        EXPECT_EQ(scan->castCount, c.crouched ? 0 : 1) << "hits of the last ray cast";
    }
}

TEST_F(SeeThrough, ABlockHitByTwoRaysKeepsItsOwnMaterialToGoBackTo) {
    // Low: the rays to the feet and to 0.9 above them pass it, the one to 1.8 does not.
    const TestBlock low = block({0, 0.75f, -1}, {3, 1, 0.2f});
    // Only the ray to 1.8 meets this one: at z = -1.5 it is about 2.03 high, inside 1.9 to 2.1,
    // whereas the ray to 0.9 is down at 1.29.
    const TestBlock second = block({0, 2, -1.5f}, {3, 0.2f, 0.2f});
    scanPeriod();
    EXPECT_TRUE(seeThrough(low));
    EXPECT_TRUE(seeThrough(second));
    EXPECT_EQ(scan->objects.size(), low.pieces.size() + second.pieces.size());
    // The second ray finds the block again in the same scan. Were the material noted anew at that
    // point, the see-through one could be stored as the original and the stone lost for good.
    EXPECT_EQ(scan->originalMat[low.pieces[1]], low.own);

    // A scan that meets it again leaves it be; one that does not gives its own back.
    scanPeriod();
    EXPECT_TRUE(seeThrough(low));
    walker->transform().setPosition({6, 0, 0});
    scanPeriod();
    EXPECT_FALSE(seeThrough(low));
    EXPECT_FALSE(seeThrough(second));
}

// From the camera at (0, 3, -8) a bar across the view at knee height, and a thin post
// beside the line to his middle, hide only his knees and one side of him: the three rays to
// his middle miss both; a ray to the knees, and the twins at his sides, meet them.
TEST_F(SeeThrough, KneeAndSideRaysClearWhatHidesOnlyHisLegsOrASideOfHim) {
    struct Case {
        const char* what;
        Vec3 centre;
        Vec3 size;
        float knees;
        float halfWidth;
        bool hidden;
    };
    const Case cases[] = {
        {"bar, three rays", {0, 0.77f, -1}, {3, 0.14f, 0.05f}, 0.0f, 0.0f, false},
        {"bar, knee ray", {0, 0.77f, -1}, {3, 0.14f, 0.05f}, 0.45f, 0.0f, true},
        {"post, three rays", {0.22f, 1.5f, -1}, {0.08f, 3, 0.05f}, 0.0f, 0.0f, false},
        {"post, side twins", {0.22f, 1.5f, -1}, {0.08f, 3, 0.05f}, 0.0f, 0.25f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scan->kneeHeight = c.knees;
        scan->bodyHalfWidth = c.halfWidth;
        const TestBlock b = block(c.centre, c.size);
        scanPeriod();
        EXPECT_EQ(seeThrough(b), c.hidden);
        world().destroy(*b.object);
        scanPeriod();
    }
}

TEST_F(SeeThrough, NothingChangesWithoutACurrentMemberOrASeeThroughMaterial) {
    const TestBlock wall = block({0, 1.5f, -3}, {3, 3, 1});
    scan->transparantMaterial = nullptr;
    scanPeriod();
    EXPECT_FALSE(seeThrough(wall));
    EXPECT_TRUE(scan->objects.empty());

    scan->transparantMaterial = glass;
    world().destroy(walker->gameObject());
    scanPeriod();
    EXPECT_FALSE(seeThrough(wall));
}

// [SECTION] The level's rig -----------------------------------------------------------------

TEST_F(CameraRig, TheLevelRigWiresItsControlsToTheCameras) {
    engine::GameObject& root = world().createObject("Level");
    root.addComponent<engine::UiCanvas>();
    templates::buildCameraRig(world(), root);
    run(1);

    engine::GameObject* view = world().find("Main Camera");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->getComponent<engine::Camera>(), nullptr);
    EXPECT_EQ(view->getComponent<engine::Camera>()->depth, 1);
    EXPECT_EQ(engine::Camera::main(world()), view->getComponent<engine::Camera>());
    camera::cameraFollow* cam = view->getComponent<camera::cameraFollow>();
    ASSERT_EQ(hub().camera_follow.get(), cam);
    EXPECT_FLOAT_EQ(hub().CameraZoomOut, 4.5f);

    engine::GameObject* mapView = world().find("MiniMapCamera");
    engine::GameObject* mapImage = world().find("Level/MiniMap");
    ASSERT_NE(mapView, nullptr);
    ASSERT_NE(mapImage, nullptr);
    ASSERT_NE(mapView->getComponent<camera::miniMapCamera>(), nullptr);
    const auto texture = mapView->getComponent<engine::Camera>()->targetTexture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(mapImage->getComponent<engine::UiImage>()->renderTexture, texture);
    expectNear(mapView->transform().forward(), {0, -1, 0});
    // Where the map shows no level it shows its own opaque ground, framed, never the view.
    EXPECT_EQ(mapView->getComponent<engine::Camera>()->clearColor.a, 1.0f);
    engine::GameObject* frame = world().find("Level/MiniMapFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getComponent<engine::UiImage>()->color.a, 1.0f);
    const engine::ScreenRect framed = *engine::uiScreenRect(*frame);
    const engine::ScreenRect map = *engine::uiScreenRect(*mapImage);
    EXPECT_LT(framed.min.x, map.min.x);
    EXPECT_GT(framed.max.y, map.max.y);
    const std::vector<engine::UiElement> drawn = engine::layoutUi(world());
    auto order = [&](const engine::GameObject* o) {
        return std::find_if(drawn.begin(), drawn.end(),
                            [&](const engine::UiElement& e) { return e.object == o; }) -
               drawn.begin();
    };
    EXPECT_LT(order(frame), order(mapImage)) << "the frame lies beneath the map";

    // The pointer resting on each screen edge, then off it (1280 x 720 window).
    struct Rest {
        Vec2 at;
        Vec3 scroll;
    };
    const Rest rests[] = {
        {{5, 360}, {-1, 0, 0}}, {{640, 360}, {0, 0, 0}},  {{1275, 360}, {1, 0, 0}},
        {{640, 5}, {0, 0, 1}},  {{640, 715}, {0, 0, -1}}, {{640, 360}, {0, 0, 0}},
    };
    for (const Rest& r : rests) {
        SCOPED_TRACE(testing::Message() << r.at.x << ", " << r.at.y);
        pointerFrame(r.at);
        EXPECT_EQ(hub().scrollScreen(), r.scroll);
    }

    auto centre = [&](const char* path) {
        engine::GameObject* o = world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return o != nullptr ? engine::uiScreenRect(*o)->centre() : Vec2(-1);
    };
    pointerFrame(centre("Level/CameraPanel/TurnLeft"), true);
    EXPECT_EQ(cam->cameraDirection, CameraDirectionType::left);
    pointerFrame(centre("Level/CameraPanel/TurnRight"), true);
    pointerFrame(centre("Level/CameraPanel/TurnRight"), true);
    EXPECT_EQ(cam->cameraDirection, CameraDirectionType::right);

    auto* zoom = world().find("Level/CameraPanel/Zoom")->getComponent<engine::UiSlider>();
    EXPECT_FLOAT_EQ(zoom->value, 4.5f);
    EXPECT_FLOAT_EQ(zoom->minValue, 1.0f);
    EXPECT_FLOAT_EQ(zoom->maxValue, 8.0f);
    world().beginFrame(kDt);
    world().input().queueUiAction({"Level/CameraPanel/Zoom", true, 3.25f});
    world().simulate();
    world().endFrame();
    EXPECT_FLOAT_EQ(hub().CameraZoomOut, 3.25f);
}

TEST_F(CameraRig, TheLevelOpensOnTheMemberAndSettlesWithinASecondOfASwitchOrATurn) {
    templates::registerGameScenes(world().scenes());
    world().files().setDataFolder(LOWLIGHT_SOURCE_DATA);
    hub().loadTrainingLevel(6);  // four members
    auto goal = [&] {
        const camera::cameraFollow& cam = *hub().camera_follow;
        const float gap = hub().MaxZoomOut - hub().CameraZoomOut;
        const float d =
            cam.distance - (hub().MaxZoomOut - hub().CameraZoomOut / cam.cameraMagicFactore);
        const Vec3 p = hub().currentPlayer()->transform().position();
        const Vec3 up{0, cam.height - gap, 0};
        switch (cam.cameraDirection) {
            case CameraDirectionType::forward:
                return p + up + Vec3(0, 0, -d);
            case CameraDirectionType::backWard:
                return p + up + Vec3(0, 0, d);
            case CameraDirectionType::right:
                return p + up + Vec3(-d, 0, 0);
            case CameraDirectionType::left:
                break;
        }
        return p + up + Vec3(d, 0, 0);
    };
    int frames = 0;
    for (; frames < 120 && !hub().currentPlayer(); ++frames) {
        run(1);
    }
    ASSERT_TRUE(hub().currentPlayer());
    ASSERT_TRUE(hub().camera_follow);
    // The first frame that shows the member shows him from where the camera stays.
    const Vec3 view = hub().camera_follow->transform().position();
    expectNear(view, goal(), 0.05f);
    EXPECT_GT(glm::length(view - Vec3(0, 12, -8)), 5.0f) << "not where the scene put it";
    // A steep look down from well above him.
    EXPECT_GT(view.y - hub().currentPlayer()->transform().position().y, 7.0f);
    EXPECT_GT(hub().camera_follow->transform().eulerAngles().x, 50.0f);
    testing_support::closeTutorialPage(world());
    run(60);  // the squad drops onto the floor

    struct Step {
        const char* what;
        void (*act)(InGameManager&);
    };
    const Step steps[] = {
        {"switch to Blue", [](InGameManager& h) { h.switchToBluePlayer(); }},
        {"turn left", [](InGameManager& h) { h.camera_follow->NextAngle(); }},
        {"switch to White", [](InGameManager& h) { h.switchToWhitePlayer(); }},
        {"turn right", [](InGameManager& h) { h.camera_follow->PrevAngle(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(hub());
        EXPECT_GT(glm::length(hub().camera_follow->transform().position() - goal()), 1.5f);
        run(60);
        EXPECT_LT(glm::length(hub().camera_follow->transform().position() - goal()), 0.1f);
    }
}

}  // namespace
