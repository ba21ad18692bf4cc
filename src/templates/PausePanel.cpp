/*
 * Builds the hidden pause screen and, over it, the options screen that one of its buttons opens.
 * Both menu components sit on the UI root and their screens are siblings under it, so the order of
 * building decides which is drawn on top.
 */
#include "templates/PausePanel.h"

#include "engine/Ui.h"
#include "engine/UiFocusGroup.h"
#include "engine/World.h"
#include "templates/OptionsPanel.h"
#include "templates/UiParts.h"
#include "ui/OptionsMenu.h"
#include "ui/PauseMenu.h"

namespace templates {
namespace {

using engine::Vec2;

constexpr Vec2 kPanelSize{420.0f, 440.0f};
constexpr Vec2 kButtonSize{300.0f, 64.0f};
constexpr float kFirstButtonY = 100.0f;
constexpr float kButtonStep = 80.0f;
// The level stays visible behind the panel, dimmed, and takes no pointer while paused.
constexpr engine::Vec4 kDimColor{0.0f, 0.0f, 0.0f, 0.55f};

}  // namespace

ui::PauseMenu& buildPausePanel(engine::GameObject& uiRoot) {
    auto& menu = uiRoot.addComponent<ui::PauseMenu>();
    engine::GameObject& screen = uiRoot.world().createObject("PausePanel", &uiRoot.transform());
    screen.addComponent<engine::UiRect>();
    screen.addComponent<engine::UiImage>().color = kDimColor;

    engine::GameObject& panel = uiRoot.world().createObject("Panel", &screen.transform());
    panel.addComponent<engine::UiRect>().anchorAt(kCentre, {0.0f, 0.0f}, kPanelSize);
    addFrame(panel, 22.0f).color = kUiDialogColor;
    addLabel(panel, "Title", {kTopLeft, {0.0f, 20.0f}, {kPanelSize.x, 56.0f}}, "Paused", 44.0f);
    // Object name, label, then the handler on the pause menu. Resume has to stay first, since the
    // loop gives B to the first button it makes.
    const char* const buttons[][3] = {
        {"Resume", "Resume", "Resume"},
        {"Retry", "Retry", "Retry"},
        {"BackToMenu", "Back to menu", "BackToMenu"},
    };
    float y = kFirstButtonY;
    auto& focus = panel.addComponent<engine::UiFocusGroup>();
    for (const auto& b : buttons) {
        engine::UiButton& button =
            addButton(panel, b[0], {{0.5f, 0.0f}, {0.0f, y}, kButtonSize}, b[1], menu, b[2]);
        if (!focus.back) {
            focus.back = engine::Handle<engine::UiButton>(&button);  // B resumes
        }
        // The three buttons stand at 100, 180 and 260, and `y` leaves the loop at 340, where
        // Options goes.
        y += kButtonStep;
    }
    // Opened over the pause panel, so it is built after it and drawn above it.
    ui::OptionsMenu& options = buildOptionsPanel(uiRoot);
    // Set for the paused level only; the main menu builds the same panel and leaves this at its
    // default.
    options.closeOnResume = true;
    addButton(panel, "Options", {{0.5f, 0.0f}, {0.0f, y}, kButtonSize}, "Options", options, "Open");
    screen.setActive(false);
    menu.pausePanel = engine::Handle<engine::GameObject>(&screen);
    return menu;
}

}  // namespace templates
