#include <string>

#include "characters/Player.h"
#include "engine/Camera.h"
#include "engine/Ui.h"
#include "engine/UiFocusGroup.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "guards/DangerView.h"
#include "guards/PathCalculator.h"
#include "guards/PathManager.h"
#include "level/MapMakerWFC.h"
#include "nav/NavDebugView.h"
#include "nav/NavGraph.h"
#include "nav/PathRequester.h"
#include "templates/CameraRig.h"
#include "templates/ControlPanel.h"
#include "templates/GameScenes.h"
#include "templates/GuardBubble.h"
#include "templates/HudPanels.h"
#include "templates/LevelTemplates.h"
#include "templates/OutcomePanels.h"
#include "templates/PausePanel.h"
#include "templates/SquadTemplates.h"
#include "templates/TemplateParts.h"
#include "templates/TutorialPages.h"
#include "templates/UiParts.h"
#include "ui/DetectionArrows.h"
#include "ui/FireButtonLabel.h"
#include "ui/LevelMenuKeys.h"
#include "ui/LoadingPanel.h"
#include "ui/PauseMenu.h"

namespace templates {
namespace {

// Reference pixels (1280 x 720); anchors are fractions of the screen, y down.
constexpr float kPanelRadius = 22.0f;
// Under the panel of a level that cannot start: the level screen all but gone.
constexpr engine::Vec4 kBackdropColor{0.02f, 0.02f, 0.03f, 0.94f};
// The level's name with the pause button under it, in the top left corner.
constexpr engine::Vec2 kTitleAt{20.0f, 12.0f};
constexpr engine::Vec2 kTitleSize{200.0f, 36.0f};
constexpr engine::Vec2 kPauseAt{20.0f, 52.0f};
constexpr engine::Vec2 kPauseSize{120.0f, 40.0f};
// The touch controls sit where thumbs rest, close to the corners: the stick bottom left,
// A and B bottom right with B up and in from A, as on a pad.
constexpr float kEdgeMargin = 32.0f;
constexpr engine::Vec2 kJoystickSize{200.0f, 200.0f};
constexpr engine::Vec2 kButtonASize{112.0f, 112.0f};
constexpr engine::Vec2 kButtonBSize{92.0f, 92.0f};
constexpr engine::Vec2 kButtonBFromA{-130.0f, -96.0f};

engine::GameObject& canvas(engine::World& world, const std::string& name) {
    engine::GameObject& root = world.createObject(name);
    root.addComponent<engine::UiCanvas>();
    return root;
}

void touchControls(engine::World& world, engine::GameObject& root) {
    uiElement(world, "Joystick", root, kBottomLeft, {kEdgeMargin, -kEdgeMargin}, kJoystickSize)
        .addComponent<engine::UiJoystick>();
    auto& a = uiElement(world, "A", root, kBottomRight, {-kEdgeMargin, -kEdgeMargin}, kButtonASize)
                  .addComponent<engine::UiScreenButton>();
    a.button = "A";
    a.fontSize = 38.0f;
    a.gameObject().addComponent<ui::FireButtonLabel>();
    auto& b = uiElement(world, "B", root, kBottomRight, engine::Vec2(-kEdgeMargin) + kButtonBFromA,
                        kButtonBSize)
                  .addComponent<engine::UiScreenButton>();
    b.button = "B";
    b.fontSize = 30.0f;
}

// The danger view and its toggle, at the left end of the panel's row of move buttons in
// landscape and left of "Make noise" upright: clear of the context groups and of the
// tutorial page.
void dangerView(engine::World& world, engine::GameObject& root) {
    auto& view = world.createObject("Danger").addComponent<guards::DangerView>();
    const engine::Vec2 size{150.0f, 48.0f};
    engine::UiButton& toggle = addButton(
        root, "DangerView", {kBottomRight, {-744.0f, -24.0f}, size}, "Danger view", view, "toggle");
    placeUpright(toggle.gameObject(), {kBottomRight, {-184.0f, -410.0f}, size});
    toggle.fontSize = 20.0f;
    toggle.keyHint = "G";
    toggle.shortcut = "DangerView";
    view.button = engine::Handle<engine::UiButton>(&toggle);
}

// The route service and the level's one queue of requests. The graph stays inactive until
// the game has started, when the path manager scans the built level.
void pathFinding(engine::World& world) {
    engine::GameObject& holder = world.createObject("Pathfinder");
    holder.setActive(false);
    auto& graph = holder.addComponent<nav::NavGraph>();

    engine::GameObject& queue = world.createObject("PathCalculator");
    queue.addComponent<guards::PathCalculator>();
    auto& requester = queue.addComponent<nav::PathRequester>();
    requester.graph = engine::Handle<nav::NavGraph>(&graph);
    auto& view = queue.addComponent<nav::NavDebugView>();
    view.requester = engine::Handle<nav::PathRequester>(&requester);
    view.routeStart = [&world](engine::Vec3* from) {
        const engine::Handle<characters::Player> member =
            game::InGameManager::GetInstance(world)->currentPlayer();
        if (!member) {
            return false;
        }
        *from = member->transform().position();
        return true;
    };

    world.createObject("PathManager").addComponent<guards::PathManager>().pathfinderHolder =
        engine::Handle<engine::GameObject>(&holder);
}

// "Loading ..." until the level has started: the rules hide it at their first squad-button
// refresh, and it stays hidden through wins and retries. A level that cannot start keeps
// it, grown to say what went wrong and why over a way back to the menu, on a backdrop that
// hides the level screen it will never play and takes the pointer from it. Its parts hang
// from its top and bottom edges, so they keep their places as it grows.
engine::GameObject& loadingPanel(engine::World& world, engine::GameObject& root) {
    engine::GameObject& backdrop = world.createObject("LoadingBackdrop", &root.transform());
    backdrop.addComponent<engine::UiRect>();
    backdrop.addComponent<engine::UiImage>().color = kBackdropColor;
    backdrop.setActive(false);

    engine::GameObject& loading =
        uiElement(world, "Loading", root, kCentre, {0.0f, 0.0f}, {480.0f, 140.0f});
    addFrame(loading, kPanelRadius).color = kUiDialogColor;
    auto& panel = loading.addComponent<ui::LoadingPanel>();
    const engine::Vec2 top{0.5f, 0.0f};
    engine::UiText& headline =
        addLabel(loading, "Text", {top, {0.0f, 40.0f}, {580.0f, 60.0f}}, "Loading ...", 40.0f);
    // Four lines of the loader's longest reason, on either window.
    engine::UiText& reason =
        addLabel(loading, "Reason", {top, {0.0f, 106.0f}, {580.0f, 130.0f}}, "", 24.0f);
    reason.wrap = true;
    reason.gameObject().setActive(false);
    engine::UiButton& back =
        addButton(loading, "BackToMenu", {{0.5f, 1.0f}, {0.0f, -28.0f}, {300.0f, 64.0f}},
                  "Back to menu", panel, "BackToMenu");
    back.shortcut = "Escape";
    back.keyHint = "Esc";
    back.gameObject().setActive(false);
    loading.addComponent<engine::UiFocusGroup>().back = engine::Handle<engine::UiButton>(&back);
    panel.refusedSize = {640.0f, 352.0f};
    panel.headline = engine::Handle<engine::UiText>(&headline);
    panel.reason = engine::Handle<engine::UiText>(&reason);
    panel.backToMenu = engine::Handle<engine::GameObject>(&back.gameObject());
    panel.backdrop = engine::Handle<engine::GameObject>(&backdrop);
    return loading;
}

}  // namespace

// The level scene: the loader with its templates and containers, a view of the squad, the
// level's name with its pause button, the touch controls, the control panel and the HUD,
// the tutorial pages, the outcome panels and the pause panel over everything.
void buildLevelScene(engine::World& world) {
    game::InGameManager* hub = game::InGameManager::GetInstance(world);
    engine::GameObject& loaderObject = world.createObject("MapMaker");
    auto& loader = loaderObject.addComponent<level::MapMakerWFC>();
    loader.loadGenerated = true;
    loader.staticMapContainer =
        engine::Handle<engine::GameObject>(&world.createObject("staticMapContainer"));
    engine::GameObject& authoring = world.createObject("staticMap");
    loader.staticMap = engine::Handle<engine::GameObject>(&authoring);
    equipLevelLoader(loader);
    pathFinding(world);
    addBubbleContainer(world);

    engine::GameObject& root = canvas(world, "Level");
    // The screen is laid out to the edge on 1280 x 720 (and 720 x 1280 upright): on a window
    // of another shape (4:3, say) it keeps that whole room, so its panels stay clear of each
    // other, rather than losing width to a blended scale.
    root.getComponent<engine::UiCanvas>()->fitInside = true;
    // First on the canvas: everything added later lies above the screen-edge scroll areas,
    // and above the red alert overlay.
    buildCameraRig(world, root);
    engine::UiImage& overlay = buildAlertOverlay(root);
    // Over the view and its red alert overlay, under every panel: the arrows toward guards
    // about to see a member from off the screen.
    engine::GameObject& arrows = world.createObject("DetectionArrows", &root.transform());
    arrows.addComponent<engine::UiRect>();
    arrows.addComponent<ui::DetectionArrows>();
    auto& name = uiElement(world, "Title", root, kTopLeft, kTitleAt, kTitleSize)
                     .addComponent<engine::UiText>();
    name.text = "Level " + std::to_string(hub->trainingLevelIndex);
    name.fontSize = 26.0f;
    name.horizontal = engine::UiAlign::Start;
    name.shadow = true;
    auto& pause = uiElement(world, "Pause", root, kTopLeft, kPauseAt, kPauseSize)
                      .addComponent<engine::UiButton>();
    pause.label = "Pause";
    pause.fontSize = 22.0f;
    pause.keyHint = "Esc";
    touchControls(world, root);
    game::GameControler& rules = buildControlPanel(world, root);
    dangerView(world, root);
    rules.BlinkScreen = engine::Handle<engine::UiImage>(&overlay);
    buildHudPanels(root, rules);
    buildTutorialPages(root, rules);
    buildOutcomePanels(root, rules);

    rules.loadingScreen = engine::Handle<engine::GameObject>(&loadingPanel(world, root));
    root.addComponent<ui::LevelMenuKeys>();
    pause.bind(buildPausePanel(root), "Pause");
    addTargetRing(world);
}

}  // namespace templates
