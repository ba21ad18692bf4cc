#include "templates/ControlPanel.h"

#include <array>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "templates/ContextGroups.h"
#include "templates/TemplateParts.h"
#include "templates/UiParts.h"
#include "ui/HealthUI.h"
#include "ui/SquadCycle.h"

namespace templates {
namespace {

using engine::Vec2;
using engine::Vec4;

constexpr Vec2 kSquadButton{112.0f, 64.0f};
constexpr float kSquadStep = 120.0f;
// Upright the four buttons keep their size: the row fits beside the right column.
constexpr Vec2 kSquadButtonTall = kSquadButton;
constexpr float kSquadStepTall = kSquadStep;
constexpr float kKeyCapRoom = 22.0f;
constexpr Vec2 kPassiveTag{96.0f, 26.0f};
constexpr float kTagRim = 3.0f;  // reference px of the tag's coloured frame
constexpr Vec4 kTagFaceColor{0.08f, 0.09f, 0.12f, 1.0f};
constexpr Vec2 kMoveButton{150.0f, 48.0f};

engine::GameObject& element(engine::GameObject& parent, const std::string& name, Vec2 anchor,
                            Vec2 position, Vec2 size) {
    return uiElement(parent.world(), name, parent, anchor, position, size);
}

// The tag along the bottom of a squad button, at the child path the rules look for
// ("Action/btn/Action/..."): its own button toggles the member between passive and
// aggressive, and the rules write the tag's text and colour its frame (green passive, red
// aggressive). The frame is the coloured image with a dark face laid over all but its rim;
// neither takes the pointer, so a press on the tag reaches its button.
void passiveTag(engine::GameObject& squadButton, game::GameControler& rules, const char* handler) {
    const Vec2 size = kPassiveTag;
    const Vec2 tall{kSquadButtonTall.x - 16.0f, size.y};
    engine::GameObject& strip = placedElement(
        squadButton, "Action",
        {kTopLeft, {(kSquadButton.x - size.x) * 0.5f, kSquadButton.y - size.y - 6.0f}, size},
        {kTopLeft, {(kSquadButtonTall.x - tall.x) * 0.5f, kSquadButton.y - size.y - 6.0f}, tall});
    // Everything below fills the strip, so it follows the strip's width.
    auto& toggle =
        strip.world().createObject("btn", &strip.transform()).addComponent<engine::UiButton>();
    toggle.bind(rules, handler);
    engine::GameObject& tag = strip.world().createObject("Action", &toggle.transform());
    auto& frame = tag.world()
                      .createObject("border_Passive", &tag.transform())
                      .addComponent<engine::UiImage>();
    frame.cornerRadius = 10.0f;
    frame.blocksPointer = false;
    engine::GameObject& faceObject = tag.world().createObject("Face", &tag.transform());
    auto& inset = faceObject.addComponent<engine::UiRect>();
    inset.offsetMin = Vec2(kTagRim);
    inset.offsetMax = Vec2(-kTagRim);
    auto& face = faceObject.addComponent<engine::UiImage>();
    face.color = kTagFaceColor;
    face.cornerRadius = 10.0f - kTagRim;
    face.blocksPointer = false;
    auto& label =
        tag.world().createObject("Label_Passive", &tag.transform()).addComponent<engine::UiText>();
    label.fontSize = 16.0f;
}

// The current member's health, beside his name.
constexpr Vec2 kHealthSize{240.0f, 28.0f};
constexpr Vec4 kHealthColor{0.35f, 0.80f, 0.40f, 1.0f};

void healthBar(engine::GameObject& row) {
    engine::GameObject& holder =
        element(row, "Health", kTopLeft, {156.0f, kSquadButton.y + 8.0f}, kHealthSize);
    engine::UiText& label = addLabel(
        holder, "Label", {kTopLeft, {0.0f, 0.0f}, {76.0f, kHealthSize.y}}, "Health", 18.0f);
    label.horizontal = engine::UiAlign::Start;
    label.shadow = true;
    engine::GameObject& bar =
        element(holder, "Bar", kTopLeft, {72.0f, 6.0f}, {kHealthSize.x - 72.0f, 16.0f});
    auto& slider = bar.addComponent<engine::UiSlider>();
    slider.value = 1.0f;
    slider.fillColor = kHealthColor;
    // A read-out, not a control: no knob to grab.
    slider.knobColor = {0.0f, 0.0f, 0.0f, 0.0f};
    bar.addComponent<ui::HealthUI>();
}

// Landscape: along the top, right of the objectives' column. Upright: under the level's title
// and pause button, left of the mini-map's column.
constexpr Vec2 kSquadRowSize{4.0f * kSquadStep - 8.0f, kSquadButton.y + 36.0f};
constexpr Placement kSquadWide{kTopLeft, {316.0f, 12.0f}, kSquadRowSize};
constexpr Placement kSquadTall{kTopLeft, {24.0f, 104.0f}, kSquadRowSize};

void squadButtons(engine::GameObject& root, game::GameControler& rules) {
    static const std::array<const char*, 4> names{"Black", "White", "Blue", "Yellow"};
    static const std::array<const char*, 4> handlers{"switchToBlackPlayer", "switchToWhitePlayer",
                                                     "switchToBluePlayer", "switchToYellowPlayer"};
    static const std::array<const char*, 4> tagHandlers{
        "toggleBlackPlayerPassive", "toggleWhitePlayerPassive", "toggleBluePlayerPassive",
        "toggleYellowPlayerPassive"};
    static const std::array<const char*, 4> keys{"1", "2", "3", "4"};
    engine::GameObject& row = placedElement(root, "Squad", kSquadWide, kSquadTall);
    auto& cycle = row.addComponent<ui::SquadCycle>();  // the pad's left trigger
    std::array<engine::Handle<engine::GameObject>*, 4> buttonFields{
        &rules.BlackPlayerBtn, &rules.WhitePlayerBtn, &rules.BluePlayerBtn, &rules.YellowPlayerBtn};
    std::array<engine::Handle<engine::GameObject>*, 4> imageFields{
        &rules.BlackPlayerImage, &rules.WhitePlayerImage, &rules.BluePlayerImage,
        &rules.YellowPlayerImage};
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 at{static_cast<float>(i) * kSquadStep, 0.0f};
        const Vec2 atTall{static_cast<float>(i) * kSquadStepTall, 0.0f};
        // The highlight sits behind its button, a little larger.
        engine::GameObject& selected =
            placedElement(row, std::string(names[i]) + "Selected",
                          {kTopLeft, at - Vec2(4.0f), kSquadButton + Vec2(8.0f)},
                          {kTopLeft, atTall - Vec2(4.0f), kSquadButtonTall + Vec2(8.0f)});
        auto& glow = selected.addComponent<engine::UiImage>();
        glow.color = kUiAccentColor;
        glow.cornerRadius = 18.0f;
        glow.blocksPointer = false;
        selected.setActive(false);
        // The name takes the top of the button, the tag its bottom.
        engine::UiButton& b =
            addButton(row, names[i], {kTopLeft, at, kSquadButton}, "", rules, handlers[i]);
        placeUpright(b.gameObject(), {kTopLeft, atTall, kSquadButtonTall});
        b.shortcut = keys[i];
        b.keyHint = keys[i];
        engine::GameObject& nameLine = b.world().createObject("Name", &b.transform());
        auto& line = nameLine.addComponent<engine::UiRect>();
        line.anchorMax = {1.0f, 0.0f};
        line.offsetMin = {0.0f, 4.0f};
        // Clear of the key cap in the top right corner.
        line.offsetMax = {-kKeyCapRoom, kSquadButton.y - kPassiveTag.y - 6.0f};
        auto& name = nameLine.addComponent<engine::UiText>();
        name.text = names[i];
        name.fontSize = 20.0f;
        passiveTag(b.gameObject(), rules, tagHandlers[i]);
        b.gameObject().setActive(false);
        *buttonFields[i] = engine::Handle<engine::GameObject>(&b.gameObject());
        cycle.members[i] = engine::Handle<engine::UiButton>(&b);
        *imageFields[i] = engine::Handle<engine::GameObject>(&selected);
    }
    // Under the buttons: the current member's code name, then his health.
    auto& name =
        element(row, "PlayerName", kTopLeft, {4.0f, kSquadButton.y + 8.0f}, {148.0f, 28.0f})
            .addComponent<engine::UiText>();
    name.fontSize = 20.0f;
    name.horizontal = engine::UiAlign::Start;
    name.shadow = true;
    rules.playerNameText = engine::Handle<engine::UiText>(&name);
    healthBar(row);
}

// Landscape: a row along the bottom edge left of A and B, run/walk nearest the right thumb,
// then next weapon and make noise (the danger view's toggle ends it). Upright: a column over
// A and B, run/walk at the bottom.
Placement moveSlot(int fromRight, bool upright) {
    const auto i = static_cast<float>(fromRight);
    if (upright) {
        return {kBottomRight, {-24.0f, -260.0f - i * 58.0f}, kMoveButton};
    }
    return {kBottomRight, {-270.0f - i * 158.0f, -24.0f}, kMoveButton};
}

engine::UiButton& moveButton(engine::GameObject& root, const char* name, int slot,
                             const char* label, game::GameControler& rules, const char* handler,
                             const char* key) {
    const Placement wide = moveSlot(slot, false);
    engine::UiButton& b = addButton(root, name, wide, label, rules, handler);
    placeUpright(b.gameObject(), moveSlot(slot, true));
    b.fontSize = 20.0f;
    b.keyHint = key;
    return b;
}

void moveButtons(engine::GameObject& root, game::GameControler& rules) {
    engine::UiButton& run = moveButton(root, "RunWalk", 0, "", rules, "onToggleCanRun", "Caps");
    run.shortcut = "RunWalk";
    auto& label = element(run.gameObject(), "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, kMoveButton)
                      .addComponent<engine::UiText>();
    label.text = "Walk";
    label.fontSize = 20.0f;
    rules.RunWalkBtnText = engine::Handle<engine::UiText>(&label);
    // Q cycles every member's weapon; the button the current member's.
    moveButton(root, "NextWeapon", 1, "Next weapon", rules, "OnNextWeopenClicked", "Q");
    moveButton(root, "MakeNoise", 2, "Make noise", rules, "callGuards", "V");
}

// The calm theme plays from the start; the rules swap in the alert theme while an alert
// lasts. The outcome sounds play over whichever theme is on.
void sounds(engine::GameObject& holder, game::GameControler& rules) {
    engine::World& world = holder.world();
    auto source = [&](const char* name, const char* clip) -> engine::AudioSource& {
        auto& s = world.createObject(name, &holder.transform()).addComponent<engine::AudioSource>();
        s.clip = clip;
        return s;
    };
    engine::AudioSource& pickup = source("pickupSound", "audio/pickup.wav");
    engine::AudioSource& calm = source("mainTheme", "audio/theme_main.wav");
    calm.loop = true;
    calm.volume = 0.6f;
    calm.group = engine::AudioGroup::Music;
    calm.playOnAwake = true;
    engine::AudioSource& alert = source("alertTheme", "audio/theme_alert.wav");
    alert.loop = true;
    alert.volume = 0.7f;
    alert.group = engine::AudioGroup::Music;
    rules.pickupSound = engine::Handle<engine::AudioSource>(&pickup);
    rules.mainTheme = engine::Handle<engine::AudioSource>(&calm);
    rules.alertTheme1 = engine::Handle<engine::AudioSource>(&alert);
    rules.missionCompletedSound = engine::Handle<engine::AudioSource>(
        &source("missionCompletedSound", "audio/mission_completed.wav"));
    rules.missionFailedSound = engine::Handle<engine::AudioSource>(
        &source("missionFailedSound", "audio/mission_failed.wav"));
}

}  // namespace

game::GameControler& buildControlPanel(engine::World& world, engine::GameObject& uiRoot) {
    engine::GameObject& holder = world.createObject("GameControler");
    auto& rules = holder.addComponent<game::GameControler>();
    sounds(holder, rules);
    // The panel covers the screen; its elements pin themselves to its edges.
    engine::GameObject& panel = world.createObject("Panel", &uiRoot.transform());
    panel.addComponent<engine::UiRect>();
    squadButtons(panel, rules);
    buildContextGroups(panel, rules);
    moveButtons(panel, rules);
    return rules;
}

}  // namespace templates
