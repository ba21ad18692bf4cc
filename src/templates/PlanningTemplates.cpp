#include "templates/PlanningTemplates.h"

#include <array>
#include <charconv>
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Layers.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "mechanisms/FieldOfView.h"
#include "orders/Humain.h"
#include "orders/PlanningMemberMark.h"
#include "orders/RouteEndMark.h"
#include "templates/TemplateParts.h"
#include "templates/UiParts.h"
#include "ui/goStopActions.h"
#include "ui/playerIconUiSelected.h"

namespace templates {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kMemberBody{0.20f, 0.24f, 0.30f, 1.0f};
constexpr Vec4 kMemberAccent{0.40f, 0.78f, 0.95f, 1.0f};
constexpr Vec3 kEyes{0.0f, 1.65f, 0.0f};
constexpr Vec4 kFanColor{0.55f, 0.85f, 1.0f, 0.28f};
constexpr float kFanLift = 0.03f;
// The fan's centre line is the eye point's yaw plus correctionAngle, measured from the
// world right axis: -90 turns it back onto the eye point's forward.
constexpr float kFanFacesForward = -90.0f;
constexpr Vec2 kEntrySize{72.0f, 56.0f};
constexpr float kEntryGap = 8.0f;
constexpr Vec2 kGoStopSize{104.0f, 56.0f};
// The colour goStopActions gives the button while it offers "Go".
constexpr Vec4 kGoColor{1.0f / 255.0f, 144.0f / 255.0f, 0.0f, 1.0f};
// The route: a wide dim band under a thin bright line; the ring likewise.
constexpr Vec4 kRouteColor{0.95f, 0.62f, 0.15f, 0.45f};
constexpr Vec4 kRouteLighterColor{1.0f, 0.92f, 0.55f, 1.0f};
constexpr float kRouteWidth = 0.36f;
constexpr float kRouteLighterWidth = 0.1f;
constexpr float kRingLift = 0.05f;
constexpr Vec4 kRingColor{0.40f, 0.78f, 0.95f, 0.45f};
constexpr Vec4 kRingLighterColor{0.85f, 0.96f, 1.0f, 1.0f};
// The ring and label colour of each member by its index in the squad list: six hues apart
// from one another and from the ground, the route's amber and the "No route" red.
constexpr std::array<Vec4, 6> kMemberRingColors{{
    {0.30f, 0.70f, 1.00f, 1.0f},  // 0 sky blue
    {1.00f, 0.55f, 0.10f, 1.0f},  // 1 orange
    {0.45f, 0.95f, 0.25f, 1.0f},  // 2 lime
    {0.95f, 0.30f, 0.90f, 1.0f},  // 3 magenta
    {1.00f, 0.95f, 0.20f, 1.0f},  // 4 yellow
    {0.20f, 0.95f, 0.85f, 1.0f},  // 5 teal
}};
// A construction cell: a slab 5 units wide and 1 high; the bands mark the sides it joins.
constexpr float kCellWidth = 5.0f;
constexpr float kBandWidth = 0.8f;
constexpr Vec4 kCellColor{0.22f, 0.33f, 0.46f, 1.0f};
constexpr Vec4 kBandColor{0.62f, 0.86f, 0.96f, 1.0f};
constexpr Vec4 kCodeColor{0.95f, 0.97f, 1.0f, 1.0f};
constexpr Vec4 kHandleColor{1.0f, 0.80f, 0.30f, 1.0f};
// The end of a walk that has no route.
constexpr Vec4 kNoRouteColor{1.0f, 0.18f, 0.14f, 1.0f};
constexpr float kNoRoutePostHeight = 2.0f;
constexpr float kNoRouteTextHeight = 2.9f;
constexpr float kNoRouteTextSize = 0.7f;

// The posture flags of the planning orders and the pose each shows; no flag is the idle
// stance with the rifle lowered.
std::shared_ptr<const engine::AnimatorController> planningController() {
    // Built on the first call and then shared by each member's animator; it is const, so no member
    // can alter the poses of the others.
    static const auto controller = [] {
        using Pose = engine::AnimationPose;
        constexpr auto rifle = engine::FigureWeapon::Rifle;
        auto c = std::make_shared<engine::AnimatorController>();
        // Each state is a name, a length in seconds, whether it repeats, and a pose. No rule below
        // leads to "idle", so it stands for the case where no flag is set.
        c->states = {
            {"idle",
             1.0f,
             true,
             {Pose::Body::Standing, Pose::Gait::Still, Pose::Action::None, Pose::Hold::Lowered,
              rifle}},
            {"walk-rifle",
             1.0f,
             true,
             {Pose::Body::Standing, Pose::Gait::Walking, Pose::Action::None, Pose::Hold::Ready,
              rifle}},
            {"walk-rifle-crouch",
             1.0f,
             true,
             {Pose::Body::Crouched, Pose::Gait::Walking, Pose::Action::None, Pose::Hold::Ready,
              rifle}},
            {"idle-rifle-crouch",
             1.0f,
             true,
             {Pose::Body::Crouched, Pose::Gait::Still, Pose::Action::None, Pose::Hold::Ready,
              rifle}},
        };
        // The first rule whose flag holds wins, so the order settles overlaps: with
        // "walk-rifle-crouch" and "walk-rifle" both set the member walks crouched, and with
        // "walk-rifle" and "idle-rifle-crouch" both set it walks upright. The flag doubles as the
        // state's name, so both spellings must match.
        for (const char* flag : {"walk-rifle-crouch", "walk-rifle", "idle-rifle-crouch"}) {
            c->rules.push_back({{flag}, flag});
        }
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// The member's index that a list entry's name holds; -1 for a name that is not one.
int entryIndex(const engine::GameObject& entry) {
    const std::string& name = entry.name();
    int index = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The number must use up the whole name: "3" gives 3, while "3a", an empty name and a number
    // too large for an int give -1. "-2" parses, but is turned away by the sign check.
    return error == std::errc() && end == name.data() + name.size() && index >= 0 ? index : -1;
}

// Shows the entry's number on its button and puts it in its row. The loader names an entry
// before waking it, so waking is when the name is known.
class NumberedListEntry : public engine::Component {
protected:
    void awake() override {
        const int index = entryIndex(gameObject());
        // Without a number the entry keeps the unlabelled button and top left place its template
        // gave it.
        if (index < 0) {
            return;
        }
        if (auto* button = getComponent<engine::UiButton>()) {
            button->label = gameObject().name();
        }
        if (auto* rect = getComponent<engine::UiRect>()) {
            // Replaces the template's placeholder position: entry 0 stays at the top, and entry 3
            // goes 3 * 64 = 192 down.
            rect->anchorAt(kTopLeft, {0.0f, static_cast<float>(index) * (kEntrySize.y + kEntryGap)},
                           kEntrySize);
        }
    }
};

// Adds a child with a line of one colour and width from end to end. The points are not set here;
// they are left to whoever holds the returned line.
engine::LineRenderer& line(engine::GameObject& parent, const char* name, Vec4 color, float width) {
    auto& l =
        parent.world().createObject(name, &parent.transform()).addComponent<engine::LineRenderer>();
    l.startColor = color;
    l.endColor = color;
    l.startWidth = width;
    l.endWidth = width;
    return l;
}

// The ring is drawn in its own x-y plane: turned to lie flat, just above the feet.
engine::LineRenderer& ring(engine::GameObject& parent, const char* name, Vec4 color, float width) {
    engine::LineRenderer& r = line(parent, name, color, width);
    r.transform().setLocalPosition({0.0f, kRingLift, 0.0f});
    // A quarter turn about x brings the local y axis down into the ground plane, so points given
    // in x and y spread out over the floor.
    r.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    return r;
}

// The sides each construction variant is open to, as (x, z) outward directions.
struct OpenSides {
    // West and east are the cell's edges at x = 0 and x = 5, south and north those at z = 0 and z
    // = 5.
    bool west, east, south, north;
};
// The position in the array is the variant code, so the order must not change: code 0 is open to
// the east and south.
constexpr std::array<OpenSides, 6> kOpenSides{{
    {false, true, true, false},    // waterBackRight
    {false, true, false, true},    // waterFrontRight
    {true, false, false, true},    // waterFrontLeft
    {true, false, true, false},    // waterBackLeft
    {true, true, true, true},      // waterAll
    {false, false, false, false},  // waterNone
}};

void addBands(engine::GameObject& root, const OpenSides& open) {
    const auto band = material("constructionBand", kBandColor);
    const float half = kCellWidth / 2.0f;
    // Bands are placed by their centres, so half a band's width keeps them inside the cell: the
    // east band is centred at x = 4.6 and runs from 4.2 to 5.
    const float inset = kBandWidth / 2.0f;
    // Centred just above the block's top at 1, a band 0.04 high reaches from 0.99 to 1.03. Its
    // foot is sunk into the block, and its upper face is clear of the block's own.
    const float top = 1.0f + 0.01f;
    const Vec3 alongZ{kBandWidth, 0.04f, kCellWidth};
    const Vec3 alongX{kCellWidth, 0.04f, kBandWidth};
    if (open.west) {
        addMesh(root, engine::Mesh::cube(), band, {inset, top, half}, alongZ);
    }
    if (open.east) {
        addMesh(root, engine::Mesh::cube(), band, {kCellWidth - inset, top, half}, alongZ);
    }
    if (open.south) {
        addMesh(root, engine::Mesh::cube(), band, {half, top, inset}, alongX);
    }
    if (open.north) {
        addMesh(root, engine::Mesh::cube(), band, {half, top, kCellWidth - inset}, alongX);
    }
}

}  // namespace

engine::Template planningMemberTemplate() {
    return engine::Template("Humain", [](engine::GameObject& root) {
        root.setLayer(engine::Layers::nameToLayer("Player"));
        addCapsule(root);
        auto& humain = root.addComponent<orders::Humain>();
        engine::GameObject& skin = root.world().createObject("PlayerSkin", &root.transform());
        addFigure(skin, kMemberBody, kMemberAccent, engine::FigureWeapon::Rifle);
        auto& animator = skin.addComponent<engine::Animator>();
        animator.controller = planningController();
        addPoint(root, "viewPoint", kEyes);
        humain.feetForPathing = &addPoint(root, "feetForPathing", Vec3(0.0f));
        humain.anim = &animator;
        humain.lineRender = &line(root, "Route", kRouteColor, kRouteWidth);
        humain.lineRenderLighter =
            &line(root, "RouteLighter", kRouteLighterColor, kRouteLighterWidth);
        humain.circleUnderPlayer = &ring(root, "Ring", kRingColor, 0.3f);
        humain.circleUnderPlayerLighter = &ring(root, "RingLighter", kRingLighterColor, 0.08f);
        auto& mark = root.addComponent<orders::PlanningMemberMark>();
        mark.ringColors.assign(kMemberRingColors.begin(), kMemberRingColors.end());
        auto& label = root.world()
                          .createObject("IndexLabel", &root.transform())
                          .addComponent<engine::TextMesh>();
        label.transform().setLocalPosition(mark.labelOffset);
        label.characterSize = mark.labelSize;
        mark.indexLabel = &label;
    });
}

engine::Template fieldOfViewTemplate() {
    return engine::Template("FieldOfView", [](engine::GameObject& root) {
        root.addComponent<mechanisms::FieldOfView>().correctionAngle = kFanFacesForward;
        // The fan lies at height 0, where the ground is: its drawing is lifted off it.
        engine::GameObject& drawing = root.world().createObject("Fan", &root.transform());
        drawing.transform().setLocalPosition({0.0f, kFanLift, 0.0f});
        auto& renderer = drawing.addComponent<engine::MeshRenderer>();
        auto look = material("fieldOfView", kFanColor, true);
        // Unlit and free of fog, the fan keeps the same look wherever it falls.
        look->lit = false;
        // The material is handed over here, so changes to it belong above: look may be empty after
        // the move.
        renderer.setMaterial(std::move(look));
        renderer.receiveFog = false;
    });
}

engine::Template planningListEntryTemplate() {
    return engine::Template("PlayerListEntry", [](engine::GameObject& root) {
        root.addComponent<engine::UiRect>().anchorAt(kTopLeft, Vec2(0.0f), kEntrySize);
        auto& button = root.addComponent<engine::UiButton>();
        button.fontSize = 26.0f;
        button.bind(root.addComponent<ui::playerIconUiSelected>(), "playerUiListSelected");
        root.addComponent<NumberedListEntry>();

        // A child of the entry, so it follows when waking moves the row. It starts at x = 72 + 8 =
        // 80, just right of the number button.
        engine::GameObject& goStop = uiElement(root.world(), "GoStop", root, kTopLeft,
                                               {kEntrySize.x + kEntryGap, 0.0f}, kGoStopSize);
        auto& go = goStop.addComponent<engine::UiButton>();
        go.label = "Go";
        go.fontSize = 24.0f;
        go.color = kGoColor;
        go.bind(goStop.addComponent<ui::goStopActions>(), "goStopClicked");
    });
}

engine::Template constructionVariantTemplate(int code) {
    // The code is captured by value, since the lambda is kept in the template and used after this
    // call has returned.
    return engine::Template(
        "ConstructionCell" + std::to_string(code), [code](engine::GameObject& root) {
            engine::GameObject& body = root.world().createObject("Block", &root.transform());
            body.setLayer(engine::Layers::nameToLayer("Block"));
            // The collider and mesh are centred on their object, so half the size in each
            // direction puts the cell's corner, not its middle, at the root's origin.
            body.transform().setLocalPosition({kCellWidth / 2.0f, 0.5f, kCellWidth / 2.0f});
            body.addComponent<engine::BoxCollider>().setSize({kCellWidth, 1.0f, kCellWidth});
            addMesh(body, engine::Mesh::cube(), material("constructionCell", kCellColor),
                    Vec3(0.0f), {kCellWidth, 1.0f, kCellWidth});
            // Any other code still gives a block with its number, only without bands. The test
            // comes before the cast, which would turn -1 into a huge index.
            if (code >= 0 && code < static_cast<int>(kOpenSides.size())) {
                addBands(root, kOpenSides[static_cast<size_t>(code)]);
            }
            // Flat on the top, read from above.
            auto& label = root.world()
                              .createObject("Code", &root.transform())
                              .addComponent<engine::TextMesh>();
            // Level with the upper faces of the bands, 0.03 above the block, so the digits do not
            // sink into it.
            label.transform().setLocalPosition({kCellWidth / 2.0f, 1.03f, kCellWidth / 2.0f});
            label.transform().setLocalEulerAngles({-90.0f, 180.0f, 0.0f});
            label.text = std::to_string(code);
            label.characterSize = 1.2f;
            label.color = kCodeColor;
            // Turning to the camera would undo the flat rotation set above.
            label.faceCamera = false;
            label.background = false;
        });
}

engine::Template waypointHandleTemplate() {
    return engine::Template("WayPointHandle", [](engine::GameObject& root) {
        auto& mark = root.addComponent<orders::RouteEndMark>();
        engine::GameObject& usual = root.world().createObject("Reachable", &root.transform());
        const auto look = material("wayPointHandle", kHandleColor);
        addMesh(usual, engine::Mesh::cube(), look, {0.0f, 0.03f, 0.0f}, {0.5f, 0.06f, 0.5f});
        addMesh(usual, engine::Mesh::cube(), look, {0.0f, 0.4f, 0.0f}, {0.08f, 0.8f, 0.08f});
        mark.reachable = &usual;

        // Wider and taller than the usual look, so it reads from the planning camera and
        // stands out of a block built over the point: a post with a cap, on a disc.
        engine::GameObject& none = root.world().createObject("NoRoute", &root.transform());
        const auto red = material("noRouteMark", kNoRouteColor);
        addMesh(none, engine::Mesh::cube(), red, {0.0f, 0.03f, 0.0f}, {1.0f, 0.06f, 1.0f});
        addMesh(none, engine::Mesh::cube(), red, {0.0f, kNoRoutePostHeight / 2.0f, 0.0f},
                {0.16f, kNoRoutePostHeight, 0.16f});
        addMesh(none, engine::Mesh::cube(), red, {0.0f, kNoRoutePostHeight, 0.0f},
                {0.45f, 0.45f, 0.45f});
        auto& words =
            root.world().createObject("Text", &none.transform()).addComponent<engine::TextMesh>();
        words.transform().setLocalPosition({0.0f, kNoRouteTextHeight, 0.0f});
        words.text = "No route";
        words.characterSize = kNoRouteTextSize;
        words.color = kNoRouteColor;
        mark.unreachable = &none;
        none.setActive(false);
    });
}

}  // namespace templates
