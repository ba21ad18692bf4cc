#include "templates/CameraRig.h"

#include <memory>
#include <string>

#include "camera/CameraChanger.h"
#include "camera/CameraTransparancyObjects.h"
#include "camera/cameraFollow.h"
#include "camera/miniMapCamera.h"
#include "camera/mouseScreenScroll.h"
#include "engine/Camera.h"
#include "engine/Ui.h"
#include "engine/UiPointerRelay.h"
#include "engine/World.h"
#include "templates/TemplateParts.h"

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
constexpr engine::Vec2 kCameraPanelSize{200.0f, 112.0f};
constexpr engine::Vec4 kCameraPanelColor{0.04f, 0.05f, 0.07f, 0.86f};
constexpr float kPanelPadding = 12.0f;
constexpr engine::Vec2 kTurnButtonSize{82.0f, 44.0f};
constexpr engine::Vec2 kZoomSliderSize{176.0f, 30.0f};
// A block that hides the member keeps a faint, cool trace of itself: enough to tell where
// the wall stands, little enough to read the member and the floor through it.
constexpr engine::Vec4 kSeeThroughColor{0.62f, 0.68f, 0.80f, 0.22f};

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
    view.addComponent<camera::miniMapCamera>();

    auto& shown = uiElement(world, "MiniMap", uiRoot, kTopRight, {-kCornerMargin, kCornerMargin},
                            kMiniMapSize)
                      .addComponent<engine::UiImage>();
    shown.renderTexture = image;
    shown.cornerRadius = 12.0f;
}

void cameraPanel(engine::World& world, engine::GameObject& uiRoot) {
    engine::GameObject& panel =
        uiElement(world, "CameraPanel", uiRoot, kTopRight,
                  {-kCornerMargin, 2.0f * kCornerMargin + kMiniMapSize.y}, kCameraPanelSize);
    auto& back = panel.addComponent<engine::UiImage>();
    back.color = kCameraPanelColor;
    back.cornerRadius = 14.0f;
    auto& changer = panel.addComponent<camera::CameraChanger>();

    // Their keys are the keyboard's Z and X and the pad's shoulder buttons.
    auto turn = [&](const char* name, float x, const char* label, const char* handler,
                    const char* key) {
        auto& button = uiElement(world, name, panel, kTopLeft, {x, kPanelPadding}, kTurnButtonSize)
                           .addComponent<engine::UiButton>();
        button.label = label;
        button.fontSize = 20.0f;
        button.cornerRadius = 10.0f;
        button.bind(changer, handler);
        button.shortcut = key;
    };
    turn("TurnLeft", kPanelPadding, "Left", "OnCameraTurnLeft", "CameraLeft");
    turn("TurnRight", 2.0f * kPanelPadding + kTurnButtonSize.x, "Right", "OnCameraTurnRight",
         "CameraRight");

    auto& zoom =
        uiElement(world, "Zoom", panel, kTopLeft,
                  {kPanelPadding, 2.0f * kPanelPadding + kTurnButtonSize.y}, kZoomSliderSize)
            .addComponent<engine::UiSlider>();
    zoom.minValue = 0.0f;
    zoom.maxValue = changer.maxZoomOut;
    zoom.value = changer.cameraInitValue;
    zoom.onValueChanged = [owner = engine::Handle<camera::CameraChanger>(&changer)](float v) {
        if (owner) {
            owner->OnCameraZoomChanged(v);
        }
    };
}

}  // namespace

void buildCameraRig(engine::World& world, engine::GameObject& uiRoot) {
    engine::GameObject& view = world.createObject("Main Camera");
    view.transform().setPosition({0.0f, 12.0f, -8.0f});
    view.transform().lookAt({0.0f, 0.0f, 0.0f});
    view.addComponent<engine::Camera>().depth = 1;
    view.addComponent<camera::cameraFollow>();
    auto glass = std::make_shared<engine::Material>("seeThroughBlock", kSeeThroughColor);
    glass->transparent = true;
    view.addComponent<camera::CameraTransparancyObjects>().transparantMaterial = glass;

    scrollEdges(world, uiRoot);
    miniMap(world, uiRoot);
    cameraPanel(world, uiRoot);
}

}  // namespace templates
