/*
 * Builds the hidden options screen under a UI root: a dimming image, a centred panel of settings
 * on it, and a page listing the controls over that panel. The ui::OptionsMenu component goes on
 * the root first, because the row builders bind their sliders and buttons to it and store handles
 * to them in its fields as they go. Settings and switches are placed by fixed offsets from the
 * panel's top in two separate functions, which have to agree on the number of rows. The finished
 * screen is switched off, and the component is returned so that the caller can bind a button to
 * its "Open" handler.
 */
#include "templates/OptionsPanel.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "engine/Ui.h"
#include "engine/UiFocusGroup.h"
#include "engine/World.h"
#include "templates/UiParts.h"
#include "ui/OptionsMenu.h"

namespace templates {
namespace {

using engine::Vec2;

constexpr Vec2 kPanelSize{560.0f, 600.0f};
constexpr float kLabelX = 40.0f;
constexpr Vec2 kLabelSize{150.0f, 44.0f};
// Labels end at 40 + 150 = 190, so controls starting here leave a gap of 10; the sliders then run
// to 200 + 300 = 500 of the panel's 560.
constexpr float kControlX = 200.0f;
constexpr Vec2 kSliderSize{300.0f, 36.0f};
constexpr Vec2 kSizeButton{96.0f, 48.0f};
constexpr Vec2 kWideButton{380.0f, 56.0f};
constexpr float kRowStep = 66.0f;
// Dims what lies under it: the menu, or the paused level.
constexpr engine::Vec4 kDimColor{0.0f, 0.0f, 0.0f, 0.6f};

// Every control of the game, by device: the page the Controls button opens. The keys are
// those of the keyboard table the input reads (app/SdlInput.cpp); a key of an on-screen
// button presses it only while the button shows.
struct ControlRow {
    const char* action;
    const char* keys;
    const char* pad;
    const char* touch;
};
// The count has to match the rows given: a larger one would leave null pointers in the spare rows,
// and buildControlsPage makes a std::string from every field.
constexpr std::array<ControlRow, 17> kControls{{
    {"Move", "W A S D, arrows", "left stick", "joystick"},
    {"Fire, strike, throw", "Space, left click", "A", "A"},
    {"Crouch / stand", "C, Left Ctrl", "B", "B"},
    {"Next weapon", "Q, Tab", "Y", "Next weapon"},
    {"Make noise", "V", "X", "Make noise"},
    {"Run / walk", "Caps Lock", "left stick click", "Walk / Run"},
    {"Walk while running", "Left Shift", "", ""},
    {"Choose a member", "1 2 3 4", "left trigger", "squad buttons"},
    {"Climb", "E", "right trigger", "Climb"},
    {"Gunpoint: stop / go", "R", "d-pad up", "Stop/go"},
    {"Gunpoint: turn", "F, T", "d-pad left, right", "Left, Right"},
    {"Turn the camera", "Z, X", "shoulders", "Left, Right"},
    {"Zoom", "", "right stick", "slider"},
    {"Danger view", "G", "right stick click", "Danger view"},
    {"Pause", "Escape, P", "Start, Back", "Pause"},
    {"Platforms, gates", "click", "d-pad", "their buttons"},
    {"Menus and panels", "click", "d-pad, A, B", "tap"},
}};

Placement row(float x, float y, Vec2 size) {
    return {kTopLeft, {x, y}, size};
}

engine::UiSlider& addSlider(engine::GameObject& parent, const char* name, float y) {
    engine::GameObject& o = parent.world().createObject(name, &parent.transform());
    // The slider is 36 high beside a label of 44, so 4 further down puts their middles on one
    // line.
    o.addComponent<engine::UiRect>().anchorAt(kTopLeft, {kControlX, y + 4.0f}, kSliderSize);
    return o.addComponent<engine::UiSlider>();
}

// A row's name at the panel's left, in line with its control.
void addRowLabel(engine::GameObject& panel, const char* name, float y, const char* text) {
    addLabel(panel, name, row(kLabelX, y, kLabelSize), text, 26.0f).horizontal =
        engine::UiAlign::Start;
}

// A volume row: its name and a slider that hands each value to `set`.
engine::Handle<engine::UiSlider> addVolumeRow(engine::GameObject& panel, const char* name,
                                              const char* text, float y,
                                              std::function<void(float)> set) {
    // `name` is only a prefix: "Music" gives the objects "MusicLabel" and "MusicVolume".
    addRowLabel(panel, (std::string(name) + "Label").c_str(), y, text);
    engine::UiSlider& slider = addSlider(panel, (std::string(name) + "Volume").c_str(), y);
    slider.onValueChanged = std::move(set);
    return engine::Handle<engine::UiSlider>(&slider);
}

// Places three rows at y = 96, 162 and 228. The slider callbacks hold `menu` by reference, which
// works because the component sits on the root that the sliders hang under.
void buildSettingsRows(engine::GameObject& panel, ui::OptionsMenu& menu) {
    float y = 96.0f;
    menu.musicSlider =
        addVolumeRow(panel, "Music", "Music", y, [&menu](float v) { menu.setMusicVolume(v); });
    y += kRowStep;
    menu.effectsSlider = addVolumeRow(panel, "Effects", "Effects", y,
                                      [&menu](float v) { menu.setEffectsVolume(v); });
    y += kRowStep;
    addRowLabel(panel, "TextSizeLabel", y, "Text size");
    const char* const sizes[][2] = {
        {"TextSmall", "Small"}, {"TextMedium", "Medium"}, {"TextLarge", "Large"}};
    for (int i = 0; i < 3; ++i) {
        // A step of 102 is the button's 96 plus a gap of 6, so the three start at 200, 302 and 404
        // and end at 500, level with the sliders' right edge. The first string of each pair serves
        // as both object name and handler name.
        engine::UiButton& b = addButton(
            panel, sizes[i][0], row(kControlX + 102.0f * static_cast<float>(i), y, kSizeButton),
            sizes[i][1], menu, sizes[i][0]);
        b.fontSize = 22.0f;
        // The index follows the order of `sizes`: 0 is small, 1 medium, 2 large.
        menu.textSizeButtons[i] = engine::Handle<engine::UiButton>(&b);
    }
}

void buildSwitches(engine::GameObject& panel, ui::OptionsMenu& menu) {
    // Starts below the three rows of buildSettingsRows: 96 + 3 * 66 + 8 = 302, the 8 being extra
    // space between the groups. A row added there means raising the 3 here. The next buttons come
    // at 368 and 434, and the last one ends at 490.
    float y = 96.0f + 3.0f * kRowStep + 8.0f;
    const Vec2 centreTop{0.5f, 0.0f};
    menu.fullscreenButton = engine::Handle<engine::UiButton>(
        &addButton(panel, "Fullscreen", {centreTop, {0.0f, y}, kWideButton}, "Fullscreen: Off",
                   menu, "Fullscreen"));
    y += kRowStep;
    menu.colourMarksButton = engine::Handle<engine::UiButton>(
        &addButton(panel, "ColourMarks", {centreTop, {0.0f, y}, kWideButton}, "Colour marks: Off",
                   menu, "ColourMarks"));
    y += kRowStep;
    addButton(panel, "Controls", {centreTop, {0.0f, y}, kWideButton}, "Controls", menu, "Controls");
    engine::UiButton& back = addButton(
        panel, "Back", {kBottomRight, {-24.0f, -20.0f}, {160.0f, 56.0f}}, "Back", menu, "Close");
    // The pad: the d-pad walks the buttons, A presses, B goes back.
    panel.addComponent<engine::UiFocusGroup>().back = engine::Handle<engine::UiButton>(&back);
}

// Four columns, one line a control: action, keyboard, pad, touch.
void buildControlsPage(engine::GameObject& screen, ui::OptionsMenu& menu) {
    // The page has two placements, 1040 x 660 and 700 x 900, which is why its columns are anchored
    // by fractions of the width and not by pixels.
    engine::GameObject& page =
        placedElement(screen, "ControlsPage", {kCentre, {0.0f, 0.0f}, {1040.0f, 660.0f}},
                      {kCentre, {0.0f, 0.0f}, {700.0f, 900.0f}});
    addFrame(page, 22.0f).color = kUiDialogColor;
    addLabel(page, "Title", {kTopLeft, {0.0f, 14.0f}, {1040.0f, 48.0f}}, "Controls", 36.0f);
    std::string columns[4] = {"Action\n", "Keyboard\n", "Game pad\n", "Touch\n"};
    // Each column is a single text, so a control's four entries line up only because every field
    // adds exactly one line, blank ones included.
    for (const ControlRow& c : kControls) {
        columns[0] += std::string(c.action) + "\n";
        columns[1] += std::string(c.keys) + "\n";
        columns[2] += std::string(c.pad) + "\n";
        columns[3] += std::string(c.touch) + "\n";
    }
    const char* const names[] = {"Actions", "Keyboard", "Pad", "Touch"};
    // Each column starts where the one before it ends: 0.03 + 0.30 = 0.33, then 0.58, 0.77 and an
    // end at 0.99. Change a width and the later starts have to move with it.
    const float x[] = {0.03f, 0.33f, 0.58f, 0.77f};
    const float width[] = {0.30f, 0.25f, 0.19f, 0.22f};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& column = page.world().createObject(names[i], &page.transform());
        auto& rect = column.addComponent<engine::UiRect>();
        rect.anchorMin = {x[i], 0.0f};
        rect.anchorMax = {x[i] + width[i], 1.0f};
        // The text keeps 70 clear at the top for the title and 80 at the bottom for the Back
        // button.
        rect.offsetMin = {0.0f, 70.0f};
        rect.offsetMax = {0.0f, -80.0f};
        auto& text = column.addComponent<engine::UiText>();
        text.text = columns[i];
        text.fontSize = 21.0f;
        text.horizontal = engine::UiAlign::Start;
        text.vertical = engine::UiAlign::Start;
        text.color = i == 0 ? kUiTitleColor : kUiTextColor;
    }
    engine::UiButton& back =
        addButton(page, "Back", {kBottomRight, {-24.0f, -18.0f}, {160.0f, 56.0f}}, "Back", menu,
                  "ControlsBack");
    // The page has a focus group of its own, so that B presses this Back, bound to "ControlsBack",
    // and not the panel's, which is bound to "Close".
    page.addComponent<engine::UiFocusGroup>().back = engine::Handle<engine::UiButton>(&back);
    // Hidden separately from the screen around it, so that switching the screen on shows the
    // settings without this page.
    page.setActive(false);
    menu.controlsPage = engine::Handle<engine::GameObject>(&page);
}

}  // namespace

ui::OptionsMenu& buildOptionsPanel(engine::GameObject& uiRoot) {
    // The component lives on the root and not on the screen, so switching the screen off leaves
    // the component's own object as it was.
    auto& menu = uiRoot.addComponent<ui::OptionsMenu>();
    engine::World& world = uiRoot.world();
    engine::GameObject& screen = world.createObject("OptionsPanel", &uiRoot.transform());
    screen.addComponent<engine::UiRect>();
    screen.addComponent<engine::UiImage>().color = kDimColor;
    engine::GameObject& panel = world.createObject("Panel", &screen.transform());
    panel.addComponent<engine::UiRect>().anchorAt(kCentre, {0.0f, 0.0f}, kPanelSize);
    addFrame(panel, 22.0f).color = kUiDialogColor;
    addLabel(panel, "Title", {kTopLeft, {0.0f, 20.0f}, {kPanelSize.x, 56.0f}}, "Options", 44.0f);
    buildSettingsRows(panel, menu);
    buildSwitches(panel, menu);
    // Parented to the screen and built after the panel, so that it is drawn over the settings.
    buildControlsPage(screen, menu);
    screen.setActive(false);
    // `panel` holds the whole screen with its dimming image, not the child object named "Panel".
    menu.panel = engine::Handle<engine::GameObject>(&screen);
    return menu;
}

}  // namespace templates
