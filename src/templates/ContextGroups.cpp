#include "templates/ContextGroups.h"

#include <array>
#include <string>

#include "engine/Transform.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "templates/TemplateParts.h"
#include "templates/UiParts.h"

namespace templates {
namespace {

using engine::Vec2;

constexpr Vec2 kActionButton{124.0f, 52.0f};
constexpr Vec2 kSwitchButton{100.0f, 52.0f};
constexpr float kButtonGap = 10.0f;
constexpr float kGroupHeight = kActionButton.y + 52.0f;

// Right of the stick over the panel's row of move buttons in landscape; above the stick
// upright. At most one group shows in the lower row at a time; the climb group, which can
// show beside any of them, stands right of the widest of them in landscape (clear of the
// tutorial page above) and in the row above upright.
enum class GroupRow { Lower, Climb };

// Landscape: the lower row's left end, and the room its widest group (the switch's four
// buttons) takes.
constexpr float kLowerLeft = 250.0f;
constexpr float kLowerRoom = 14.0f + 4.0f * (kSwitchButton.x + kButtonGap) + kButtonGap;

Placement groupAt(GroupRow row, float width, bool upright) {
    const float lowerBottom = upright ? -292.0f : -84.0f;
    if (upright) {
        const float y = row == GroupRow::Climb ? lowerBottom - kGroupHeight - 12.0f : lowerBottom;
        return {kBottomLeft, {24.0f, y}, {width, kGroupHeight}};
    }
    const float x = row == GroupRow::Climb ? kLowerLeft + kLowerRoom : kLowerLeft;
    return {kBottomLeft, {x, lowerBottom}, {width, kGroupHeight}};
}

// A context group: the group object (shown and hidden by the rules) holds a frame, a title
// and the "Buttons" row, whose children are the buttons; so each button's grandparent is
// its group.
engine::GameObject& contextGroup(engine::GameObject& root, const char* name, const char* title,
                                 int buttons, Vec2 buttonSize, GroupRow row) {
    const float width = 14.0f + static_cast<float>(buttons) * (buttonSize.x + kButtonGap);
    const Placement wide = groupAt(row, width, false);
    engine::GameObject& group = placedElement(root, name, wide, groupAt(row, width, true));
    addFrame(group);
    engine::UiText& label =
        addLabel(group, "Title", {kTopLeft, {14.0f, 6.0f}, {width - 28.0f, 30.0f}}, title, 20.0f);
    label.color = kUiTitleColor;
    label.horizontal = engine::UiAlign::Start;
    uiElement(root.world(), "Buttons", group, kTopLeft, {0.0f, 0.0f}, wide.size);
    group.setActive(false);
    return group;
}

engine::GameObject& buttonRow(engine::GameObject& group) {
    return group.transform().find("Buttons")->gameObject();
}

Placement rowSlot(int i, Vec2 buttonSize) {
    return {
        kTopLeft, {12.0f + static_cast<float>(i) * (buttonSize.x + kButtonGap), 40.0f}, buttonSize};
}

engine::GameObject& actionButton(engine::GameObject& row, const char* name, int slot,
                                 const char* label, game::GameControler& rules, const char* handler,
                                 const char* key) {
    engine::UiButton& b = addButton(row, name, rowSlot(slot, kActionButton), label, rules, handler);
    b.shortcut = key != nullptr ? key : "";
    b.keyHint = b.shortcut;
    return b.gameObject();
}

void climbAndOrders(engine::GameObject& root, game::GameControler& rules) {
    engine::GameObject& climb = buttonRow(
        contextGroup(root, "ClimbGroup", "Block ahead", 1, kActionButton, GroupRow::Climb));
    rules.btnClimb = engine::Handle<engine::GameObject>(
        &actionButton(climb, "Climb", 0, "Climb", rules, "onBtnClimbClicked", "E"));

    engine::GameObject& gunpoint = buttonRow(contextGroup(
        root, "GunPointGroup", "Guard held at gunpoint", 3, kActionButton, GroupRow::Lower));
    rules.btnGuardStop = engine::Handle<engine::GameObject>(
        &actionButton(gunpoint, "Stop", 0, "Stop/go", rules, "btnStopClicked", "R"));
    actionButton(gunpoint, "Left", 1, "Left", rules, "btnLeftClicked", "F");
    actionButton(gunpoint, "Right", 2, "Right", rules, "btnRightClicked", "T");

    engine::GameObject& laser = buttonRow(
        contextGroup(root, "LaserGroup", "Laser panel", 1, kActionButton, GroupRow::Lower));
    engine::GameObject& close =
        actionButton(laser, "Close", 0, "Close gate", rules, "btnLaserCloseClicked", nullptr);
    close.getComponent<engine::UiButton>()->shortcut = "CloseGate";  // the pad's d-pad up
    rules.btnLaserClose = engine::Handle<engine::GameObject>(&close);
}

// The switch under the member: its platform's code, and one button per state, the button
// of the platform's current state lit by the marker behind it.
void switchGroup(engine::GameObject& root, game::GameControler& rules) {
    engine::GameObject& group =
        contextGroup(root, "SwitchGroup", "Platform switch", 4, kSwitchButton, GroupRow::Lower);
    engine::UiText& code =
        addLabel(group, "PlatformNumber", {{1.0f, 0.0f}, {-14.0f, 6.0f}, {200.0f, 30.0f}},
                 "Platform: ", 20.0f);
    code.horizontal = engine::UiAlign::End;
    rules.platformNumber = engine::Handle<engine::UiText>(&code);

    engine::GameObject& row = buttonRow(group);
    struct State {
        const char* name;
        const char* label;
        const char* handler;
        engine::Handle<engine::GameObject> game::GameControler::*marker;
        const char* key;  // no key of the keyboard: the pad's d-pad presses it
    };
    const std::array<State, 4> states{{
        {"On", "On", "onbtnSwitchOn", &game::GameControler::btnSwitchOn, "SwitchOn"},
        {"Off", "Off", "onbtnSwitchOff", &game::GameControler::btnSwitchOff, "SwitchOff"},
        {"ToStart", "To start", "onbtnSwitchStart", &game::GameControler::btnSwitchStart,
         "SwitchStart"},
        {"ToEnd", "To end", "onbtnSwitchEnd", &game::GameControler::btnSwitchEnd, "SwitchEnd"},
    }};
    for (size_t i = 0; i < states.size(); ++i) {
        const Placement at = rowSlot(static_cast<int>(i), kSwitchButton);
        // Behind its button and a little larger, so it rims the button.
        engine::GameObject& marker =
            uiElement(root.world(), std::string(states[i].name) + "Marker", row, kTopLeft,
                      at.position - Vec2(4.0f), at.size + Vec2(8.0f));
        auto& glow = marker.addComponent<engine::UiImage>();
        glow.color = kUiAccentColor;
        glow.cornerRadius = 18.0f;
        glow.blocksPointer = false;
        marker.setActive(false);
        rules.*states[i].marker = engine::Handle<engine::GameObject>(&marker);
        engine::UiButton& button =
            addButton(row, states[i].name, at, states[i].label, rules, states[i].handler);
        button.fontSize = 22.0f;
        button.shortcut = states[i].key;
    }
}

}  // namespace

void buildContextGroups(engine::GameObject& root, game::GameControler& rules) {
    climbAndOrders(root, rules);
    switchGroup(root, rules);
}

}  // namespace templates
