// The planning prototype: a slab of buildable ground with six order-taking squad members on
// it, construction mode's loader and click dispatcher, the route service of planned walks,
// a camera that follows the member chosen for orders, and its panel: the squad list with
// each member's Go/Stop, the order buttons, the switch between building and planning with
// a line of help, and the way back to the menu.

// [SECTION] World — the ground, construction, routes, the handles, the camera, the squad
// [SECTION] Panel — squad list, orders, mode, help and back, both ways up
// [SECTION] Scene — everything together

#include <array>
#include <string>

#include "camera/InGameMainCamera.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/LineRenderer.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/GameClickActions.h"
#include "game/InGameManager.h"
#include "guards/PathCalculator.h"
#include "level/MapLoader.h"
#include "level/MapMakerWFC.h"
#include "nav/NavGraph.h"
#include "nav/PathRequester.h"
#include "orders/SceneObjectCreator.h"
#include "templates/CameraRig.h"
#include "templates/GameScenes.h"
#include "templates/PlanningTemplates.h"
#include "templates/TemplateParts.h"
#include "templates/UiParts.h"
#include "ui/ConstructionModeToggle.h"
#include "ui/HoldMapTaps.h"
#include "ui/playerIconUiSelected.h"

namespace templates {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// [SECTION] World ---------------------------------------------------------------------------

// The ground runs from the origin to (kGroundSide, 0, kGroundSide), top at height 0: the
// squad stands at (50, 0, 50) in its middle, with twenty construction cells each way.
constexpr float kGroundSide = 100.0f;
constexpr float kCellWidth = 5.0f;
constexpr Vec4 kGroundColor{0.30f, 0.33f, 0.30f, 1.0f};
constexpr Vec4 kCellLineColor{0.42f, 0.46f, 0.42f, 1.0f};
constexpr float kCellLineWidth = 0.06f;
constexpr float kCellLineLift = 0.01f;
// Looking north (+z) and down at 58 degrees, so that screen-edge scrolls move the view
// along the world axes and a 5-unit cell reads at a glance around the member.
constexpr Vec3 kCameraOffset{0.0f, 16.0f, -10.0f};

// The ground is two coincident slabs: one on "Walkable", which the route service scans and
// planning taps land on, and one on "Buildable", which construction taps land on.
void ground(engine::World& world) {
    const Vec3 centre{kGroundSide / 2.0f, -0.5f, kGroundSide / 2.0f};
    const Vec3 size{kGroundSide, 1.0f, kGroundSide};
    engine::GameObject& walkable = world.createObject("Ground");
    walkable.setLayer(engine::Layers::nameToLayer("Walkable"));
    walkable.transform().setPosition(centre);
    walkable.addComponent<engine::BoxCollider>().setSize(size);
    addMesh(walkable, engine::Mesh::cube(), material("ground", kGroundColor), Vec3(0.0f), size);
    engine::GameObject& buildable = world.createObject("BuildableGround");
    buildable.setLayer(engine::Layers::nameToLayer("Buildable"));
    buildable.transform().setPosition(centre);
    buildable.addComponent<engine::BoxCollider>().setSize(size);

    // Faint lines between construction cells: where a tap's block will go.
    engine::GameObject& lines = world.createObject("CellLines");
    // Counted in whole cells: a float stepped along would drift and could miss the far edge.
    const int cells = static_cast<int>(kGroundSide / kCellWidth);
    for (int cell = 0; cell <= cells; ++cell) {
        const float at = static_cast<float>(cell) * kCellWidth;
        for (const bool alongX : {true, false}) {
            auto& l = world.createObject("CellLine", &lines.transform())
                          .addComponent<engine::LineRenderer>();
            l.startColor = kCellLineColor;
            l.endColor = kCellLineColor;
            l.startWidth = kCellLineWidth;
            l.endWidth = kCellLineWidth;
            l.points = alongX ? std::vector<Vec3>{{0.0f, kCellLineLift, at},
                                                  {kGroundSide, kCellLineLift, at}}
                              : std::vector<Vec3>{{at, kCellLineLift, 0.0f},
                                                  {at, kCellLineLift, kGroundSide}};
        }
    }
}

// Construction's loader, with no level to load, and the dispatcher of map taps.
void construction(engine::World& world) {
    auto& loader = world.createObject("MapMaker").addComponent<level::MapMakerWFC>();
    loader.loadGenerated = false;
    for (int code = 0; code < 6; ++code) {
        loader.variantTemplates.push_back(constructionVariantTemplate(code));
    }
    world.createObject("GameClickActions").addComponent<game::GameClickActions>();
}

// The route service and its one queue of requests. No level is ever loaded here, so the
// path manager that scans a level once it has started has nothing to wait for: the mode
// toggle scans the ground each time planning begins instead, and requests made before a
// scan wait for it.
nav::NavGraph& routes(engine::World& world) {
    auto& graph = world.createObject("Pathfinder").addComponent<nav::NavGraph>();
    engine::GameObject& queue = world.createObject("PathCalculator");
    queue.addComponent<guards::PathCalculator>();
    queue.addComponent<nav::PathRequester>().graph = engine::Handle<nav::NavGraph>(&graph);
    return graph;
}

void wayPointHandles(engine::World& world) {
    auto& creator =
        world.createObject("SceneObjectCreator").addComponent<orders::SceneObjectCreator>();
    creator.playerPathHandler = waypointHandleTemplate();
    creator.path1Transform = engine::Handle<engine::GameObject>(&world.createObject("Path1"));
}

void planningCamera(engine::World& world) {
    const Vec3 squad{50.0f, 0.0f, 50.0f};
    engine::GameObject& view = world.createObject("Main Camera");
    view.transform().setPosition(squad + kCameraOffset);
    view.transform().lookAt(squad);
    auto& camera = view.addComponent<engine::Camera>();
    camera.depth = 1;
    view.addComponent<camera::InGameMainCamera>().offsetPos = kCameraOffset;
}

void squad(engine::World& world, engine::GameObject& listHolder) {
    auto& loader = world.createObject("MapLoader").addComponent<level::MapLoader>();
    loader.uiPlayerListHolder = engine::Handle<engine::GameObject>(&listHolder);
    loader.uiPlayerListTemplate = planningListEntryTemplate();
    loader.fieldOfViewTemplate = fieldOfViewTemplate();
    loader.playersTemplates = {planningMemberTemplate()};
}

// [SECTION] Panel ---------------------------------------------------------------------------

constexpr float kMargin = 24.0f;
constexpr float kTitleHeight = 40.0f;
constexpr Vec2 kSquadSize{220.0f, kTitleHeight + 5.0f * 64.0f + 8.0f};
constexpr Vec2 kOrderButton{116.0f, 56.0f};
constexpr float kGap = 10.0f;
constexpr Vec2 kOrdersSize{12.0f + 5.0f * (kOrderButton.x + kGap), kTitleHeight + 68.0f};
constexpr Vec2 kModeSize{320.0f, 252.0f};
constexpr Vec2 kBottomCentre{0.5f, 1.0f};

engine::GameObject& framed(engine::GameObject& root, const char* name, const Placement& at,
                           const char* title) {
    engine::GameObject& frame =
        uiElement(root.world(), name, root, at.anchor, at.position, at.size);
    addFrame(frame);
    engine::UiText& label = addLabel(
        frame, "Title", {kTopLeft, {14.0f, 6.0f}, {at.size.x - 28.0f, 30.0f}}, title, 20.0f);
    label.color = kUiTitleColor;
    label.horizontal = engine::UiAlign::Start;
    return frame;
}

// Top left both ways up; the loader puts the entries into "SquadList", which lies over
// the frame rather than in it: the entries hold map taps back themselves, and a pointer
// going from an entry to the frame then leaves the one and enters the other.
engine::GameObject& squadList(engine::GameObject& root) {
    engine::GameObject& frame =
        framed(root, "Squad", {kTopLeft, {kMargin, kMargin}, kSquadSize}, "Squad  (tap: select)");
    frame.addComponent<ui::HoldMapTaps>();
    return uiElement(root.world(), "SquadList", root, kTopLeft,
                     {kMargin + 12.0f, kMargin + kTitleHeight},
                     {kSquadSize.x - 24.0f, kSquadSize.y - kTitleHeight});
}

// Bottom centre both ways up: it fits a phone's width held upright too. Its
// playerIconUiSelected runs the buttons; map taps are held back while the pointer is on
// the row.
void orderRow(engine::GameObject& root) {
    engine::GameObject& frame =
        framed(root, "Orders", {kBottomCentre, {0.0f, -kMargin}, kOrdersSize},
               "Orders for the selected member");
    auto& orders = frame.addComponent<ui::playerIconUiSelected>();
    frame.addComponent<ui::HoldMapTaps>();
    struct Order {
        const char* name;
        const char* handler;
    };
    constexpr std::array<Order, 5> kOrders{{
        {"Walk", "playerUiWalkActionSelected"},
        {"Crouch", "playerUiCrouchActionSelected"},
        {"Stand", "playerUiStandActionSelected"},
        {"Look", "playerUiLookActionSelected"},
        {"Stop", "playerUiStopActionSelected"},
    }};
    for (size_t i = 0; i < kOrders.size(); ++i) {
        const Vec2 at{12.0f + static_cast<float>(i) * (kOrderButton.x + kGap), kTitleHeight};
        addButton(frame, kOrders[i].name, {kTopLeft, at, kOrderButton}, kOrders[i].name, orders,
                  kOrders[i].handler);
    }
}

// Top right both ways up: the mode toggle, what a tap does now, and the way out.
void modePanel(engine::GameObject& root, nav::NavGraph& graph) {
    engine::GameObject& frame =
        framed(root, "Mode", {kTopRight, {-kMargin, kMargin}, kModeSize}, "Map taps");
    frame.addComponent<ui::HoldMapTaps>();
    auto& toggle = frame.addComponent<ui::ConstructionModeToggle>();
    toggle.routeGraph = engine::Handle<nav::NavGraph>(&graph);
    const Vec2 wide{kModeSize.x - 24.0f, 56.0f};
    engine::UiButton& mode =
        addButton(frame, "Toggle", {kTopLeft, {12.0f, kTitleHeight}, wide},
                  ui::ConstructionModeToggle::kBuildLabel, toggle, "toggleConstructionMode");
    mode.color = Vec4(0.30f, 0.24f, 0.10f, 0.96f);
    toggle.button = engine::Handle<engine::UiButton>(&mode);
    engine::UiText& help =
        addLabel(frame, "Help", {kTopLeft, {14.0f, kTitleHeight + 64.0f}, {wide.x, 80.0f}},
                 ui::ConstructionModeToggle::kBuildHelp, 19.0f);
    help.wrap = true;
    help.horizontal = engine::UiAlign::Start;
    help.vertical = engine::UiAlign::Start;
    toggle.help = engine::Handle<engine::UiText>(&help);
    auto& back =
        uiElement(root.world(), "Back", frame, kTopLeft, {12.0f, kModeSize.y - 68.0f}, wide)
            .addComponent<engine::UiButton>();
    back.label = "Back to menu";
    back.fontSize = 24.0f;
    back.onClick = [&world = root.world()] {
        game::InGameManager::GetInstance(world)->LoadMainMenue();
    };
}

}  // namespace

// [SECTION] Scene ---------------------------------------------------------------------------

void buildPlanningScene(engine::World& world) {
    ground(world);
    construction(world);
    nav::NavGraph& graph = routes(world);
    wayPointHandles(world);
    planningCamera(world);

    engine::GameObject& root = world.createObject("Planning");
    root.addComponent<engine::UiCanvas>();
    // First on the canvas, so the panels lie above the edges where they overlap.
    buildScreenScrollEdges(world, root);
    engine::GameObject& list = squadList(root);
    orderRow(root);
    modePanel(root, graph);
    squad(world, list);
}

}  // namespace templates
