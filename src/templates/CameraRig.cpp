#include "templates/CameraRig.h"

#include <cmath>
#include <memory>
#include <string>

#include "camera/CameraChanger.h"
#include "camera/CameraTransparancyObjects.h"
#include "camera/cameraFollow.h"
#include "camera/miniMapCamera.h"
#include "camera/mouseScreenScroll.h"
#include "engine/AudioListener.h"
#include "engine/Camera.h"
#include "engine/Ui.h"
#include "engine/UiPointerRelay.h"
#include "engine/World.h"
#include "templates/TemplateParts.h"
#include "ui/SliderKeys.h"

namespace templates {
namespace {

// Reference pixels (1280 x 720); anchors are fractions of the screen, y down.
constexpr engine::Vec2 kTopLeft{0.0f, 0.0f};
constexpr engine::Vec2 kTopRight{1.0f, 0.0f};
// Thin enough that the pointer only rests there on purpose.
constexpr float kScrollEdgeWidth = 12.0f;
// The areas take the pointer, which is what gives them enter and exit, but stay unseen.
constexpr engine::Vec4 kScrollEdgeColor{1.0f, 1.0f, 1.0f, 0.0f};
constexpr float kCornerMargin = 20.0f;
constexpr engine::Vec2 kMiniMapSize{160.0f, 160.0f};
constexpr int kMiniMapPixels = 256;
// High enough to show the rooms around the member, some nine units each way.
constexpr float kMiniMapHeight = 16.0f;
// Where the map shows no level it shows this, never the view behind it; the frame sets it
// off from the view.
constexpr engine::Vec4 kMiniMapVoidColor{0.02f, 0.03f, 0.05f, 1.0f};
constexpr engine::Vec4 kMiniMapFrameColor{0.55f, 0.60f, 0.68f, 1.0f};
constexpr float kMiniMapFrameWidth = 3.0f;
constexpr float kMiniMapRadius = 12.0f;
constexpr engine::Vec2 kCameraPanelSize{160.0f, 92.0f};
constexpr engine::Vec4 kCameraPanelColor{0.04f, 0.05f, 0.07f, 0.86f};
constexpr float kPanelPadding = 10.0f;
constexpr engine::Vec2 kTurnButtonSize{65.0f, 36.0f};
constexpr engine::Vec2 kZoomSliderSize{140.0f, 26.0f};
// A block that hides the member keeps a faint, cool trace of itself: enough to tell where
// the wall stands, little enough to read the member and the floor through it.
constexpr engine::Vec4 kSeeThroughColor{0.62f, 0.68f, 0.80f, 0.22f};
// Rays to the knees and to both sides of the body as well: in a dip or a narrow corridor a
// wall can hide his legs, or one side of him, while his middle shows.
constexpr float kSeeThroughKnees = 0.45f;
constexpr float kSeeThroughHalfWidth = 0.25f;

// The zoom runs from close behind the member (7 units up, looking 38 degrees down) to a
// tactical view from 14 units up, 80 degrees down, that takes in a training level's room
// around him. The follow camera's formula gives, for a zoom Z of at most 8, a height of
// Z + 6, a pitch of 32 + 6 Z degrees and a distance of 9.9 - 0.927 Z: the distance shrinks
// as the view rises and steepens, so the member stays near the middle of the screen at
// every zoom.
constexpr float kViewHeight = 14.0f;
constexpr float kViewDistance = 17.885f;
constexpr float kViewPitch = 80.0f;
constexpr float kDistancePerZoom = -1.079f;
constexpr float kZoomMax = 8.0f;
constexpr float kZoomStart = 4.5f;
constexpr float kZoomMin = 1.0f;
// Seconds a zoom change takes to settle: a drag or a wheel notch glides, and a member
// running meanwhile stays in view.
constexpr float kZoomSmoothing = 0.25f;
// The level opens framed: the closest zoom that shows the member, the guards within
// eight units of him (the reach of their sight) and the first eight units of his way to
// the goal, in the part of a landscape screen the HUD leaves clear.
constexpr float kFramingReach = 8.0f;
// The framing starts from a view 9 units up at 50 degrees: the slider's closest views are
// for looking at a spot, not for opening a level on.
constexpr float kFramingMinZoom = 3.0f;
constexpr engine::Vec4 kFramingBox{0.25f, 0.2f, 0.8f, 0.72f};
// Seconds of easing: a member switch or a quarter turn settles in under a second, and a
// running member is trailed closely.
constexpr float kFollowSmoothing = 0.18f;
constexpr float kScrollSmoothing = 0.3f;

struct ScrollEdge {
    const char* name;
    engine::Vec2 anchorMin;
    engine::Vec2 anchorMax;
    engine::Vec2 offsetMin;
    engine::Vec2 offsetMax;
    const char* entered;
    const char* exited;
};

void scrollEdges(engine::World& world, engine::GameObject& uiRoot) {
    engine::GameObject& holder = world.createObject("ScreenScroll", &uiRoot.transform());
    auto& scroll = holder.addComponent<camera::mouseScreenScroll>();
    const float w = kScrollEdgeWidth;
    const ScrollEdge edges[] = {
        {"Left",
         {0, 0},
         {0, 1},
         {0, 0},
         {w, 0},
         "screenScrollLeftEntered",
         "screenScrollLeftExited"},
        {"Right",
         {1, 0},
         {1, 1},
         {-w, 0},
         {0, 0},
         "screenScrollRightEntered",
         "screenScrollRightExited"},
        {"Top", {0, 0}, {1, 0}, {0, 0}, {0, w}, "screenScrollTopEntered", "screenScrollTopExited"},
        {"Bottom",
         {0, 1},
         {1, 1},
         {0, -w},
         {0, 0},
         "screenScrollBottomEntered",
         "screenScrollBottompExited"},
    };
    for (const ScrollEdge& e : edges) {
        engine::GameObject& area = world.createObject(e.name, &holder.transform());
        auto& rect = area.addComponent<engine::UiRect>();
        rect.anchorMin = e.anchorMin;
        rect.anchorMax = e.anchorMax;
        rect.offsetMin = e.offsetMin;
        rect.offsetMax = e.offsetMax;
        area.addComponent<engine::UiImage>().color = kScrollEdgeColor;
        area.addComponent<engine::UiPointerRelay>().bind(scroll, e.entered, e.exited);
    }
}

void miniMap(engine::World& world, engine::GameObject& uiRoot) {
    auto image = std::make_shared<engine::RenderTexture>(kMiniMapPixels, kMiniMapPixels);
    engine::GameObject& view = world.createObject("MiniMapCamera");
    view.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
    auto& cam = view.addComponent<engine::Camera>();
    cam.targetTexture = image;
    cam.clearColor = kMiniMapVoidColor;
    view.addComponent<camera::miniMapCamera>().cameraYPostion = kMiniMapHeight;

    const float w = kMiniMapFrameWidth;
    auto& frame = uiElement(world, "MiniMapFrame", uiRoot, kTopRight,
                            {-kCornerMargin + w, kCornerMargin - w}, kMiniMapSize + 2.0f * w)
                      .addComponent<engine::UiImage>();
    frame.color = kMiniMapFrameColor;
    frame.cornerRadius = kMiniMapRadius + w;
    auto& shown = uiElement(world, "MiniMap", uiRoot, kTopRight, {-kCornerMargin, kCornerMargin},
                            kMiniMapSize)
                      .addComponent<engine::UiImage>();
    shown.renderTexture = image;
    shown.cornerRadius = kMiniMapRadius;
}

void cameraPanel(engine::World& world, engine::GameObject& uiRoot) {
    engine::GameObject& panel =
        uiElement(world, "CameraPanel", uiRoot, kTopRight,
                  {-kCornerMargin, 1.6f * kCornerMargin + kMiniMapSize.y}, kCameraPanelSize);
    auto& back = panel.addComponent<engine::UiImage>();
    back.color = kCameraPanelColor;
    back.cornerRadius = 12.0f;
    auto& changer = panel.addComponent<camera::CameraChanger>();
    changer.maxZoomOut = kZoomMax;
    changer.cameraInitValue = kZoomStart;

    // Their keys are the keyboard's Z and X and the pad's shoulder buttons.
    auto turn = [&](const char* name, float x, const char* label, const char* handler,
                    const char* key, const char* hint) {
        auto& button = uiElement(world, name, panel, kTopLeft, {x, kPanelPadding}, kTurnButtonSize)
                           .addComponent<engine::UiButton>();
        button.label = label;
        button.fontSize = 18.0f;
        button.cornerRadius = 8.0f;
        button.bind(changer, handler);
        button.shortcut = key;
        button.keyHint = hint;
    };
    turn("TurnLeft", kPanelPadding, "Left", "OnCameraTurnLeft", "CameraLeft", "Z");
    turn("TurnRight", 2.0f * kPanelPadding + kTurnButtonSize.x, "Right", "OnCameraTurnRight",
         "CameraRight", "X");

    auto& zoom =
        uiElement(world, "Zoom", panel, kTopLeft,
                  {kPanelPadding, 2.0f * kPanelPadding + kTurnButtonSize.y}, kZoomSliderSize)
            .addComponent<engine::UiSlider>();
    zoom.minValue = kZoomMin;
    zoom.maxValue = changer.maxZoomOut;
    zoom.value = changer.cameraInitValue;
    zoom.onValueChanged = [owner = engine::Handle<camera::CameraChanger>(&changer)](float v) {
        if (owner) {
            owner->OnCameraZoomChanged(v);
        }
    };
    // The pad's right stick: up zooms in (a lower value brings the camera closer).
    auto& keys = zoom.gameObject().addComponent<ui::SliderKeys>();
    keys.slider = engine::Handle<engine::UiSlider>(&zoom);
    keys.lowerKey = "ZoomIn";
    keys.raiseKey = "ZoomOut";
    changer.zoomSlider = engine::Handle<engine::UiSlider>(&zoom);
}

// The ears are put where the camera looks, on the member, rather than up at the lens: a
// guard's voice is then as loud as he is near the member the player steers, and the
// camera's axes still give left and right as the screen shows them. They ride on the view
// line at its length at the middle zoom; the other zooms move the member at most two and a
// half units from them, inside the distance a voice is heard at full volume anyway.
void ears(engine::World& world, engine::GameObject& view, const camera::cameraFollow& follow) {
    const float zoomGap = kZoomMax - kZoomStart;
    const float height = follow.height - zoomGap;
    const float distance = follow.distance - (kZoomMax - kZoomStart / follow.cameraMagicFactore);
    engine::GameObject& ears = world.createObject("Ears", &view.transform());
    ears.transform().setLocalPosition({0.0f, 0.0f, std::hypot(height, distance)});
    ears.addComponent<engine::AudioListener>();
}

}  // namespace

void buildCameraRig(engine::World& world, engine::GameObject& uiRoot) {
    engine::GameObject& view = world.createObject("Main Camera");
    view.transform().setPosition({0.0f, 12.0f, -8.0f});
    view.transform().lookAt({0.0f, 0.0f, 0.0f});
    view.addComponent<engine::Camera>().depth = 1;
    auto& follow = view.addComponent<camera::cameraFollow>();
    follow.height = kViewHeight;
    follow.distance = kViewDistance;
    follow.buildXAngle = kViewPitch;
    follow.cameraMagicFactore = kDistancePerZoom;
    follow.timeSmoothFollow = kFollowSmoothing;
    follow.timeSmoothFollowBuildMode = kScrollSmoothing;
    follow.timeSmoothZoom = kZoomSmoothing;
    follow.frameAtStart = true;
    follow.framingMinZoom = kFramingMinZoom;
    follow.framingReach = kFramingReach;
    follow.framingBox = kFramingBox;
    auto glass = std::make_shared<engine::Material>("seeThroughBlock", kSeeThroughColor);
    glass->transparent = true;
    auto& seeThrough = view.addComponent<camera::CameraTransparancyObjects>();
    seeThrough.transparantMaterial = glass;
    seeThrough.kneeHeight = kSeeThroughKnees;
    seeThrough.bodyHalfWidth = kSeeThroughHalfWidth;
    ears(world, view, follow);

    scrollEdges(world, uiRoot);
    miniMap(world, uiRoot);
    cameraPanel(world, uiRoot);
}

void buildScreenScrollEdges(engine::World& world, engine::GameObject& uiRoot) {
    scrollEdges(world, uiRoot);
}

}  // namespace templates
