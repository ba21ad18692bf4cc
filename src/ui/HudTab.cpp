/*
 * Works out what shows from the window's shape and the open flag in every update; toggle() only
 * flips the flag.
 */
#include "ui/HudTab.h"

#include "engine/Application.h"
#include "engine/UiButton.h"
#include "engine/UiOrientation.h"
#include "engine/World.h"

namespace ui {

HudTab::HudTab() {
    registerUiHandler("toggle", [this] { toggle(); });
}

void HudTab::update() {
    const engine::Application& app = world().application();
    const bool upright = engine::UiOrientation::portrait(
        {static_cast<float>(app.windowWidth), static_cast<float>(app.windowHeight)});
    if (tab) {
        tab->gameObject().setActive(upright);
        tab->label = open_ ? closeLabel : openLabel;
    }
    for (const engine::Handle<engine::GameObject>& panel : folded) {
        if (panel) {
            // Only an upright window with the tab closed hides a panel.
            panel->setActive(!upright || open_);
        }
    }
}

}  // namespace ui
