#include "templates/HudPanels.h"

#include <array>
#include <string>

#include "characters/WeaponTable.h"
#include "engine/AudioSource.h"
#include "engine/Transform.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "templates/TemplateParts.h"
#include "templates/UiParts.h"
#include "ui/BulletUi.h"
#include "ui/HudTab.h"
#include "ui/ObjectiveUi.h"
#include "ui/writeTextSlowly.h"

namespace templates {
namespace {

using engine::Vec2;
using engine::Vec4;

// [SECTION] Weapon and ammunition -----------------------------------------------------------

// Right column, under the camera panel, on either kind of window.
constexpr Vec2 kWeaponSize{160.0f, 72.0f};
constexpr Placement kWeaponAt{kTopRight, {-20.0f, 292.0f}, kWeaponSize};
constexpr Vec2 kIconSize{40.0f, 40.0f};
constexpr int kSlots = 15;
constexpr Vec2 kSlotSize{8.0f, 14.0f};
constexpr float kSlotStep = 9.5f;
constexpr Vec4 kEmptySlotColor{0.22f, 0.24f, 0.28f, 1.0f};

engine::GameObject& weaponIcon(engine::GameObject& panel, const char* name, const char* texture) {
    engine::GameObject& o =
        uiElement(panel.world(), name, panel, kTopLeft, {10.0f, 6.0f}, kIconSize);
    o.addComponent<engine::UiImage>().texture = texture;
    o.setActive(false);
    return o;
}

// Each slot holds an empty cell whose only child is the filled image: slot, cell, fill.
void ammunitionSlots(engine::GameObject& panel, ui::BulletUi& bullets) {
    engine::GameObject& holder = uiElement(panel.world(), "Slots", panel, kTopLeft, {9.0f, 52.0f},
                                           {kSlotStep * static_cast<float>(kSlots), kSlotSize.y});
    for (int i = 0; i < kSlots; ++i) {
        engine::GameObject& slot =
            uiElement(panel.world(), "Slot" + std::to_string(i), holder, kTopLeft,
                      {kSlotStep * static_cast<float>(i), 0.0f}, kSlotSize);
        engine::GameObject& cell = panel.world().createObject("Empty", &slot.transform());
        auto& empty = cell.addComponent<engine::UiImage>();
        empty.color = kEmptySlotColor;
        empty.cornerRadius = 2.0f;
        auto& fill =
            panel.world().createObject("Fill", &cell.transform()).addComponent<engine::UiImage>();
        fill.color = kUiAccentColor;
        fill.cornerRadius = 2.0f;
        slot.setActive(false);
    }
    bullets.bulletListTransform = engine::Handle<engine::GameObject>(&holder);
}

void weaponPanel(engine::GameObject& root) {
    engine::GameObject& panel = uiElement(root.world(), "Weapon", root, kWeaponAt.anchor,
                                          kWeaponAt.position, kWeaponAt.size);
    addFrame(panel, 12.0f);
    auto& bullets = panel.addComponent<ui::BulletUi>();
    for (const characters::WeaponInfo& w : characters::weaponTable()) {
        bullets.*w.panel.icon = engine::Handle<engine::GameObject>(
            &weaponIcon(panel, w.panel.iconName, w.panel.iconTexture));
    }
    engine::UiText& count =
        addLabel(panel, "Count", {kTopLeft, {58.0f, 6.0f}, {92.0f, 40.0f}}, "", 30.0f);
    count.horizontal = engine::UiAlign::End;
    bullets.text = engine::Handle<engine::UiText>(&count);
    ammunitionSlots(panel, bullets);
}

// [SECTION] Objectives ----------------------------------------------------------------------

// Landscape: the left column under the pause button. Upright: in the drawer the HUD tab
// opens, under the tab. The panel's rectangle is the room the border may grow into, five
// rows; the border grows by a line per row the level's objectives show; all the rows stand
// on the goal's second line in the scene and the panel stacks them in the level's order as
// it shows them.
constexpr float kObjectivesWidth = 280.0f;
constexpr float kHeaderHeight = 32.0f;
constexpr float kRowHeight = 30.0f;
constexpr float kBorderMargin = 6.0f;
constexpr Vec2 kObjectivesRoom{kObjectivesWidth, kHeaderHeight + 5.0f * kRowHeight + kBorderMargin};
constexpr Placement kObjectivesWide{kTopLeft, {20.0f, 100.0f}, kObjectivesRoom};
constexpr Placement kObjectivesTall{kTopLeft, {24.0f, 264.0f}, kObjectivesRoom};
constexpr Vec2 kMarkSize{16.0f, 16.0f};

// Borrowed pointers to the parts of one row, used only while the panel is being built. ObjectiveUi
// keeps handles instead.
struct Row {
    engine::GameObject* row;
    engine::GameObject* mark;
    engine::UiText* text;
};

// A row whose text carries a count ("At least 2 player survive — 1/2 in the goal") is longer
// than the panel is wide: it takes the row's two lines in a smaller type.
constexpr float kRowFontSize = 18.0f;
constexpr float kCountedRowFontSize = 16.0f;

Row objectiveRow(engine::GameObject& parent, const char* name, Vec2 anchor, float y,
                 const char* text, bool counted = false) {
    engine::GameObject& row =
        uiElement(parent.world(), name, parent, anchor, {0.0f, y}, {kObjectivesWidth, kRowHeight});
    engine::GameObject& mark =
        uiElement(parent.world(), "CheckMark", row, {0.0f, 0.5f}, {12.0f, 0.0f}, kMarkSize);
    auto& image = mark.addComponent<engine::UiImage>();
    image.color = {0.0f, 1.0f, 0.0f, 1.0f};
    image.cornerRadius = kMarkSize.x * 0.5f;
    engine::UiText& label = addLabel(
        row, "Text",
        {{0.0f, 0.5f}, {38.0f, 0.0f}, {kObjectivesWidth - 46.0f, counted ? kRowHeight : 26.0f}},
        text, counted ? kCountedRowFontSize : kRowFontSize);
    label.horizontal = engine::UiAlign::Start;
    label.wrap = counted;
    return {&row, &mark, &label};
}

engine::GameObject& objectivesPanel(engine::GameObject& root) {
    engine::GameObject& panel = placedElement(root, "Objectives", kObjectivesWide, kObjectivesTall);
    auto& objectives = panel.addComponent<ui::ObjectiveUi>();
    objectives.headerHeight = kHeaderHeight;
    objectives.lineHeight = kRowHeight;
    objectives.bottomMargin = kBorderMargin;
    // The panel's width, hanging from its top edge; the objectives set its lower edge. Until
    // they do it holds the title and the goal's line.
    engine::GameObject& border = root.world().createObject("Border", &panel.transform());
    auto& rect = border.addComponent<engine::UiRect>();
    rect.anchorMax = {1.0f, 0.0f};
    rect.offsetMax = {0.0f, kHeaderHeight + kRowHeight + kBorderMargin};
    addFrame(border, 12.0f);
    objectives.objectiveBorder = engine::Handle<engine::UiRect>(&rect);

    engine::UiText& title =
        addLabel(border, "Title", {kTopLeft, {12.0f, 4.0f}, {250.0f, 28.0f}}, "Objectives", 20.0f);
    title.color = kUiTitleColor;
    title.horizontal = engine::UiAlign::Start;
    // The goal holds the first line; it has no mark of its own: reaching it ends the level.
    const Row goal =
        objectiveRow(border, "ReachTheGoal", kTopLeft, kHeaderHeight, "Reach the goal");
    goal.mark->getComponent<engine::UiImage>()->color = kUiAccentColor;
    objectives.goalLine = engine::Handle<engine::GameObject>(goal.row);

    const float second = kHeaderHeight + kRowHeight;
    const Row noDetection =
        objectiveRow(border, "NoDetection", kTopLeft, second, "Stay undetected");
    const Row noKill = objectiveRow(border, "NoKill", kTopLeft, second, "Kill no one");
    const Row killAtLeast = objectiveRow(border, "KillAtLeast", kTopLeft, second, "", true);
    const Row survive = objectiveRow(border, "AtLeastPlayerSurvive", kTopLeft, second, "", true);
    objectives.NoDetection = engine::Handle<engine::GameObject>(noDetection.row);
    objectives.NoKill = engine::Handle<engine::GameObject>(noKill.row);
    objectives.KillAtLeast = engine::Handle<engine::GameObject>(killAtLeast.row);
    objectives.AtLeastPlayerSurvive = engine::Handle<engine::GameObject>(survive.row);
    objectives.NoDetectionCheckMark = engine::Handle<engine::GameObject>(noDetection.mark);
    objectives.NoKillCheckMark = engine::Handle<engine::GameObject>(noKill.mark);
    objectives.KillAtLeastCheckMark = engine::Handle<engine::GameObject>(killAtLeast.mark);
    objectives.AtLeastPlayerSurviveCheckMark = engine::Handle<engine::GameObject>(survive.mark);
    objectives.KillAtLeastText = engine::Handle<engine::UiText>(killAtLeast.text);
    objectives.AtLeastPlayerSurviveText = engine::Handle<engine::UiText>(survive.text);
    for (const Row& r : {noDetection, noKill, killAtLeast, survive}) {
        r.row->setActive(false);
    }
    return panel;
}

// [SECTION] Tip and alert -----------------------------------------------------------

// Landscape: the left column, under the objectives and over the stick, seven lines of the
// longest tip. Upright: in the HUD tab's drawer, under the objectives.
constexpr Placement kTipWide{kTopLeft, {20.0f, 296.0f}, {280.0f, 184.0f}};
constexpr Placement kTipTall{kTopLeft, {24.0f, 460.0f}, {672.0f, 100.0f}};
constexpr Vec4 kTipColor{1.0f, 0.92f, 0.70f, 1.0f};

// Text that starts at its element's top left and wraps, with a shadow to stand out from the
// level behind it.
engine::UiText& paragraph(engine::GameObject& o, float fontSize, Vec4 color) {
    auto& text = o.addComponent<engine::UiText>();
    text.fontSize = fontSize;
    text.color = color;
    text.horizontal = engine::UiAlign::Start;
    text.vertical = engine::UiAlign::Start;
    text.wrap = true;
    text.shadow = true;
    return text;
}

engine::GameObject& tipBox(engine::GameObject& root) {
    engine::GameObject& box = placedElement(root, "Tip", kTipWide, kTipTall);
    engine::UiText& text = paragraph(box, 17.0f, kTipColor);
    auto& typing = box.addComponent<engine::AudioSource>();
    typing.clip = "audio/typing.wav";
    typing.loop = true;
    auto& writer = box.addComponent<ui::writeTextSlowly>();
    writer.text = engine::Handle<engine::UiText>(&text);
    writer.writeSound = engine::Handle<engine::AudioSource>(&typing);
    return box;
}

// Between the squad row and the mini-map in landscape; right of the level's title upright.
constexpr Placement kCountdownWide{kTopLeft, {812.0f, 12.0f}, {180.0f, 48.0f}};
// The title starts at 24 and is 240 wide, so it ends at 264 and leaves 16 free before the
// countdown.
constexpr Placement kCountdownTall{kTopLeft, {280.0f, 24.0f}, {200.0f, 56.0f}};
constexpr Vec4 kCountdownColor{1.0f, 0.30f, 0.25f, 1.0f};

void alertCountdown(engine::GameObject& root, game::GameControler& rules) {
    auto& text = placedElement(root, "AlertCountdown", kCountdownWide, kCountdownTall)
                     .addComponent<engine::UiText>();
    text.fontSize = 40.0f;
    text.color = kCountdownColor;
    text.shadow = true;
    rules.alertText = engine::Handle<engine::UiText>(&text);
}

// The objectives that failed in this attempt, one a line, kept after the retry dialog is put
// away. Landscape: bottom centre, between the stick and the panel's buttons. Upright: over
// the stick, under the tutorial page.
constexpr Placement kStatusWide{kTopLeft, {300.0f, 574.0f}, {480.0f, 66.0f}};
constexpr Placement kStatusTall{kTopLeft, {24.0f, 880.0f}, {480.0f, 100.0f}};

void statusLine(engine::GameObject& root, game::GameControler& rules) {
    engine::UiText& text =
        paragraph(placedElement(root, "Status", kStatusWide, kStatusTall), 18.0f, kCountdownColor);
    rules.statusLine = engine::Handle<engine::UiText>(&text);
}

// [SECTION] The tab upright -----------------------------------------------------------------

// Upright, under the squad row: the objectives and the tip fold behind it, since beside the
// play there is no room for them on a phone held that way. Hidden on a landscape window.
constexpr Placement kTabAt{kTopLeft, {24.0f, 212.0f}, {200.0f, 44.0f}};

void hudTab(engine::GameObject& root, engine::GameObject& objectives, engine::GameObject& tip) {
    auto& tab = root.world().createObject("HudTabs").addComponent<ui::HudTab>();
    engine::UiButton& button = addButton(root, "HudTab", kTabAt, tab.openLabel, tab, "toggle");
    button.fontSize = 20.0f;
    button.gameObject().setActive(false);
    tab.tab = engine::Handle<engine::UiButton>(&button);
    tab.folded = {engine::Handle<engine::GameObject>(&objectives),
                  engine::Handle<engine::GameObject>(&tip)};
}

}  // namespace

// Returns the image instead of storing it, because the GameControler that blinks it does not exist
// yet: buildLevelScene gets that from buildControlPanel later and sets BlinkScreen then.
engine::UiImage& buildAlertOverlay(engine::GameObject& uiRoot) {
    engine::GameObject& o = uiRoot.world().createObject("AlertOverlay", &uiRoot.transform());
    o.addComponent<engine::UiRect>();
    auto& image = o.addComponent<engine::UiImage>();
    // The alpha of 0 keeps the red unseen at the start; only the alpha has to change for the
    // screen to tint.
    image.color = {241.0f / 255.0f, 30.0f / 255.0f, 30.0f / 255.0f, 0.0f};
    // The image covers the whole screen, so if it blocked the pointer it would catch presses even
    // while invisible.
    image.blocksPointer = false;
    return image;
}

void buildHudPanels(engine::GameObject& uiRoot, game::GameControler& rules) {
    weaponPanel(uiRoot);
    engine::GameObject& objectives = objectivesPanel(uiRoot);
    engine::GameObject& tip = tipBox(uiRoot);
    alertCountdown(uiRoot, rules);
    statusLine(uiRoot, rules);
    hudTab(uiRoot, objectives, tip);
}

}  // namespace templates
