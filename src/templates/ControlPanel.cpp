#include "templates/ControlPanel.h"

#include <array>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "templates/TemplateParts.h"

namespace templates {
namespace {

using engine::Vec2;
using engine::Vec4;

constexpr Vec2 kBottomRight{1.0f, 1.0f};
constexpr float kMargin = 24.0f;
constexpr Vec4 kFrameColor{0.04f, 0.05f, 0.07f, 0.78f};
constexpr Vec4 kSelectedColor{0.85f, 0.62f, 0.20f, 1.0f};
constexpr Vec4 kTitleColor{0.78f, 0.80f, 0.84f, 1.0f};
constexpr Vec2 kSquadButton{132.0f, 86.0f};
constexpr Vec2 kPassiveTag{112.0f, 32.0f};
constexpr float kTagRim = 3.0f;  // reference px of the tag's coloured frame
constexpr Vec4 kTagFaceColor{0.08f, 0.09f, 0.12f, 1.0f};
constexpr Vec2 kActionButton{124.0f, 52.0f};

engine::GameObject& element(engine::GameObject& parent, const std::string& name, Vec2 anchor,
                            Vec2 position, Vec2 size) {
    return uiElement(parent.world(), name, parent, anchor, position, size);
}

engine::UiButton& button(engine::GameObject& parent, const std::string& name, Vec2 anchor,
                         Vec2 position, Vec2 size, const std::string& label,
                         game::GameControler& rules, const char* handler, const char* shortcut) {
    auto& b = element(parent, name, anchor, position, size).addComponent<engine::UiButton>();
    b.label = label;
    b.fontSize = 24.0f;
    b.bind(rules, handler);
    b.shortcut = shortcut != nullptr ? shortcut : "";
    return b;
}

// Bottom centre, between the stick and the next-weapon button: at most one group shows
// in the lower row at a time; the climb group, which can show beside any of them, sits in
// the row above.
enum class GroupRow { Lower, Upper };

// A context group: the group object (shown and hidden by the rules) holds a frame, a title
// and the "Buttons" row, whose children are the buttons; so each button's grandparent is
// its group.
engine::GameObject& contextGroup(engine::GameObject& root, const char* name, const char* title,
                                 int buttons, GroupRow row) {
    const Vec2 size{14.0f + static_cast<float>(buttons) * (kActionButton.x + 10.0f),
                    kActionButton.y + 52.0f};
    const float y = row == GroupRow::Upper ? -kMargin - size.y - 12.0f : -kMargin;
    engine::GameObject& group = element(root, name, {0.0f, 1.0f}, {320.0f, y}, size);
    auto& frame = group.addComponent<engine::UiImage>();
    frame.color = kFrameColor;
    frame.cornerRadius = 16.0f;
    auto& label = element(group, "Title", {0.0f, 0.0f}, {14.0f, 6.0f}, {size.x - 28.0f, 30.0f})
                      .addComponent<engine::UiText>();
    label.text = title;
    label.fontSize = 20.0f;
    label.color = kTitleColor;
    label.horizontal = engine::UiAlign::Start;
    element(group, "Buttons", {0.0f, 0.0f}, {0.0f, 0.0f}, size);
    group.setActive(false);
    return group;
}

// The tag along the bottom of a squad button, at the child path the rules look for
// ("Action/btn/Action/..."): its own button toggles the member between passive and
// aggressive, and the rules write the tag's text and colour its frame (green passive, red
// aggressive). The frame is the coloured image with a dark face laid over all but its rim;
// neither takes the pointer, so a press on the tag reaches its button.
void passiveTag(engine::GameObject& squadButton, game::GameControler& rules, const char* handler) {
    const Vec2 size = kPassiveTag;
    engine::GameObject& strip =
        element(squadButton, "Action", {0.0f, 0.0f},
                {(kSquadButton.x - size.x) * 0.5f, kSquadButton.y - size.y - 8.0f}, size);
    auto& toggle =
        element(strip, "btn", {0.0f, 0.0f}, {0.0f, 0.0f}, size).addComponent<engine::UiButton>();
    toggle.bind(rules, handler);
    engine::GameObject& tag = strip.world().createObject("Action", &toggle.transform());
    auto& frame = element(tag, "border_Passive", {0.0f, 0.0f}, {0.0f, 0.0f}, size)
                      .addComponent<engine::UiImage>();
    frame.cornerRadius = 10.0f;
    frame.blocksPointer = false;
    auto& face = element(tag, "Face", {0.0f, 0.0f}, Vec2(kTagRim), size - Vec2(2.0f * kTagRim))
                     .addComponent<engine::UiImage>();
    face.color = kTagFaceColor;
    face.cornerRadius = 10.0f - kTagRim;
    face.blocksPointer = false;
    auto& label = element(tag, "Label_Passive", {0.0f, 0.0f}, {0.0f, 0.0f}, size)
                      .addComponent<engine::UiText>();
    label.fontSize = 18.0f;
}

void squadButtons(engine::GameObject& root, game::GameControler& rules) {
    static const std::array<const char*, 4> names{"Black", "White", "Blue", "Yellow"};
    static const std::array<const char*, 4> handlers{"switchToBlackPlayer", "switchToWhitePlayer",
                                                     "switchToBluePlayer", "switchToYellowPlayer"};
    static const std::array<const char*, 4> tagHandlers{
        "toggleBlackPlayerPassive", "toggleWhitePlayerPassive", "toggleBluePlayerPassive",
        "toggleYellowPlayerPassive"};
    static const std::array<const char*, 4> keys{"1", "2", "3", "4"};
    // Beside the level's title and its way back, top left.
    engine::GameObject& row = element(root, "Squad", {0.0f, 0.0f}, {268.0f, 20.0f},
                                      {4.0f * 142.0f, kSquadButton.y + 44.0f});
    std::array<engine::Handle<engine::GameObject>*, 4> buttonFields{
        &rules.BlackPlayerBtn, &rules.WhitePlayerBtn, &rules.BluePlayerBtn, &rules.YellowPlayerBtn};
    std::array<engine::Handle<engine::GameObject>*, 4> imageFields{
        &rules.BlackPlayerImage, &rules.WhitePlayerImage, &rules.BluePlayerImage,
        &rules.YellowPlayerImage};
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 at{static_cast<float>(i) * 142.0f, 0.0f};
        // The highlight sits behind its button, a little larger.
        engine::GameObject& selected =
            element(row, std::string(names[i]) + "Selected", {0.0f, 0.0f}, at - Vec2(4.0f),
                    kSquadButton + Vec2(8.0f));
        auto& glow = selected.addComponent<engine::UiImage>();
        glow.color = kSelectedColor;
        glow.cornerRadius = 18.0f;
        glow.blocksPointer = false;
        selected.setActive(false);
        // The name takes the top of the button, the tag its bottom.
        engine::UiButton& b =
            button(row, names[i], {0.0f, 0.0f}, at, kSquadButton, "", rules, handlers[i], keys[i]);
        auto& name = element(b.gameObject(), "Name", {0.0f, 0.0f}, {0.0f, 4.0f},
                             {kSquadButton.x, kSquadButton.y - kPassiveTag.y - 12.0f})
                         .addComponent<engine::UiText>();
        name.text = std::string(keys[i]) + "  " + names[i];
        name.fontSize = 24.0f;
        passiveTag(b.gameObject(), rules, tagHandlers[i]);
        b.gameObject().setActive(false);
        *buttonFields[i] = engine::Handle<engine::GameObject>(&b.gameObject());
        *imageFields[i] = engine::Handle<engine::GameObject>(&selected);
    }
    auto& name =
        element(row, "PlayerName", {0.0f, 0.0f}, {4.0f, kSquadButton.y + 8.0f}, {300.0f, 34.0f})
            .addComponent<engine::UiText>();
    name.fontSize = 24.0f;
    name.horizontal = engine::UiAlign::Start;
    rules.playerNameText = engine::Handle<engine::UiText>(&name);
}

engine::GameObject& buttonRow(engine::GameObject& group) {
    return group.transform().find("Buttons")->gameObject();
}

Vec2 rowSlot(int i) {
    return {12.0f + static_cast<float>(i) * (kActionButton.x + 10.0f), 40.0f};
}

void contextButtons(engine::GameObject& root, game::GameControler& rules) {
    engine::GameObject& climb =
        buttonRow(contextGroup(root, "ClimbGroup", "Block ahead", 1, GroupRow::Upper));
    rules.btnClimb = engine::Handle<engine::GameObject>(
        &button(climb, "Climb", {0.0f, 0.0f}, rowSlot(0), kActionButton, "E  Climb", rules,
                "onBtnClimbClicked", "E")
             .gameObject());

    engine::GameObject& gunpoint = buttonRow(
        contextGroup(root, "GunPointGroup", "Guard held at gunpoint", 3, GroupRow::Lower));
    rules.btnGuardStop = engine::Handle<engine::GameObject>(
        &button(gunpoint, "Stop", {0.0f, 0.0f}, rowSlot(0), kActionButton, "R  Stop/go", rules,
                "btnStopClicked", "R")
             .gameObject());
    button(gunpoint, "Left", {0.0f, 0.0f}, rowSlot(1), kActionButton, "F  Left", rules,
           "btnLeftClicked", "F");
    button(gunpoint, "Right", {0.0f, 0.0f}, rowSlot(2), kActionButton, "T  Right", rules,
           "btnRightClicked", "T");

    engine::GameObject& laser =
        buttonRow(contextGroup(root, "LaserGroup", "Laser panel", 1, GroupRow::Lower));
    rules.btnLaserClose = engine::Handle<engine::GameObject>(
        &button(laser, "Close", {0.0f, 0.0f}, rowSlot(0), kActionButton, "Close gate", rules,
                "btnLaserCloseClicked", nullptr)
             .gameObject());
}

// Beside the on-screen A and B: the panel's next-weapon and run/walk buttons.
void moveButtons(engine::GameObject& root, game::GameControler& rules) {
    button(root, "NextWeapon", kBottomRight, {-kMargin - 330.0f, -kMargin - 86.0f}, {170.0f, 56.0f},
           "Next weapon", rules, "OnNextWeopenClicked", nullptr);
    engine::UiButton& run =
        button(root, "RunWalk", kBottomRight, {-kMargin - 330.0f, -kMargin - 18.0f},
               {170.0f, 56.0f}, "", rules, "onToggleCanRun", nullptr);
    auto& label = element(run.gameObject(), "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 56.0f})
                      .addComponent<engine::UiText>();
    label.text = "Walk";
    label.fontSize = 24.0f;
    rules.RunWalkBtnText = engine::Handle<engine::UiText>(&label);
}

}  // namespace

void buildControlPanel(engine::World& world, engine::GameObject& uiRoot) {
    engine::GameObject& holder = world.createObject("GameControler");
    auto& rules = holder.addComponent<game::GameControler>();
    auto& pickup =
        world.createObject("pickupSound", &holder.transform()).addComponent<engine::AudioSource>();
    pickup.clip = "audio/pickup.wav";
    rules.pickupSound = engine::Handle<engine::AudioSource>(&pickup);
    // The panel covers the screen; its elements pin themselves to its edges.
    engine::GameObject& panel = world.createObject("Panel", &uiRoot.transform());
    panel.addComponent<engine::UiRect>();
    squadButtons(panel, rules);
    contextButtons(panel, rules);
    moveButtons(panel, rules);
}

}  // namespace templates
