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
constexpr float kCornerMargin = 24.0f;
constexpr engine::Vec2 kMiniMapSize{200.0f, 200.0f};
constexpr int kMiniMapPixels = 256;
// High enough to show the rooms around the member, some nine units each way.
constexpr float kMiniMapHeight = 16.0f;
// Where the map shows no level it shows this, never the view behind it; the frame sets it
// off from the view.
constexpr engine::Vec4 kMiniMapVoidColor{0.02f, 0.03f, 0.05f, 1.0f};
constexpr engine::Vec4 kMiniMapFrameColor{0.55f, 0.60f, 0.68f, 1.0f};
constexpr float kMiniMapFrameWidth = 3.0f;
constexpr float kMiniMapRadius = 12.0f;
constexpr engine::Vec2 kCameraPanelSize{200.0f, 112.0f};
constexpr engine::Vec4 kCameraPanelColor{0.04f, 0.05f, 0.07f, 0.86f};
constexpr float kPanelPadding = 12.0f;
constexpr engine::Vec2 kTurnButtonSize{82.0f, 44.0f};
constexpr engine::Vec2 kZoomSliderSize{176.0f, 30.0f};
// A block that hides the member keeps a faint, cool trace of itself: enough to tell where
// the wall stands, little enough to read the member and the floor through it.
constexpr engine::Vec4 kSeeThroughColor{0.62f, 0.68f, 0.80f, 0.22f};

// The view at the start: the member in the middle of the screen with the room around him,
// seen steeply enough (58 degrees) that a two-high wall beside him does not hide him. With
// the follow camera's formula the zoom Z of at most 5 gives a height of Z + 4.9, a distance
// of Z / 5 + 4.8 and a pitch of 34 + 6 Z degrees; the slider keeps to where the member
// stays near the middle.
constexpr float kViewHeight = 9.9f;
constexpr float kViewDistance = 9.8f;
constexpr float kViewPitch = 64.0f;
constexpr float kZoomMax = 5.0f;
constexpr float kZoomStart = 4.0f;
constexpr float kZoomMin = 2.5f;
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
                  {-kCornerMargin, 2.0f * kCornerMargin + kMiniMapSize.y}, kCameraPanelSize);
    auto& back = panel.addComponent<engine::UiImage>();
    back.color = kCameraPanelColor;
    back.cornerRadius = 14.0f;
    auto& changer = panel.addComponent<camera::CameraChanger>();
    changer.maxZoomOut = kZoomMax;
    changer.cameraInitValue = kZoomStart;

    // Their keys are the keyboard's Z and X and the pad's shoulder buttons.
    auto turn = [&](const char* name, float x, const char* label, const char* handler,
                    const char* key, const char* hint) {
        auto& button = uiElement(world, name, panel, kTopLeft, {x, kPanelPadding}, kTurnButtonSize)
                           .addComponent<engine::UiButton>();
        button.label = label;
        button.fontSize = 20.0f;
        button.cornerRadius = 10.0f;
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
}

// The ears are put where the camera looks, on the member, rather than up at the lens: a
// guard's voice is then as loud as he is near the member the player steers, and the
// camera's axes still give left and right as the screen shows them. They ride on the view
// line at its length at the start zoom; the other zooms move the member at most two units
// from them, inside the distance a voice is heard at full volume anyway.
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
    follow.timeSmoothFollow = kFollowSmoothing;
    follow.timeSmoothFollowBuildMode = kScrollSmoothing;
    auto glass = std::make_shared<engine::Material>("seeThroughBlock", kSeeThroughColor);
    glass->transparent = true;
    view.addComponent<camera::CameraTransparancyObjects>().transparantMaterial = glass;
    ears(world, view, follow);

    scrollEdges(world, uiRoot);
    miniMap(world, uiRoot);
    cameraPanel(world, uiRoot);
}

void buildScreenScrollEdges(engine::World& world, engine::GameObject& uiRoot) {
    scrollEdges(world, uiRoot);
}

}  // namespace templates
