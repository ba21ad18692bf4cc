/*
 * Flips a member between executing and stopped, and keeps the hub's tap-blocking flag in step with
 * the pointer. A click changes the button's own status and look first, then passes the new status
 * to the hub under the index read from the parent's name. Pointer events write the same hub flag
 * that the enclosing entry writes, so leaving the button first asks whether that entry still has
 * the pointer.
 */
#include "ui/goStopActions.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/UiButton.h"
#include "engine/UiRect.h"
#include "game/InGameManager.h"
#include "ui/playerIconUiSelected.h"

namespace ui {
namespace {

// Red while the button offers Stop, green while it offers Go.
const engine::Vec4 kStopColor{188.0f / 255.0f, 47.0f / 255.0f, 20.0f / 255.0f, 1.0f};
const engine::Vec4 kGoColor{1.0f / 255.0f, 144.0f / 255.0f, 0.0f / 255.0f, 1.0f};

}  // namespace

goStopActions::goStopActions() {
    registerUiHandler("goStopClicked", [this] { goStopClicked(); });
    registerUiHandler("pointerEnteredPlayerUiListSelected",
                      [this] { pointerEnteredPlayerUiListSelected(); });
    registerUiHandler("pointerExitedPlayerUiListSelected",
                      [this] { pointerExitedPlayerUiListSelected(); });
}

void goStopActions::start() {
    // Both handles refer to the one button on this object. Without it, a click skips the look but
    // still reaches the hub.
    img = getComponent<engine::UiButton>();
    text = getComponent<engine::UiButton>();
}

void goStopActions::goStopClicked() {
    goStopActionsSatus = !goStopActionsSatus;
    const engine::Vec4 colour = goStopActionsSatus ? kStopColor : kGoColor;
    if (engine::UiButton* image = img.get()) {
        // The pointer is still over the button after the press: it shows the state too.
        image->color = colour;
        image->hoverColor = colour;
    }
    if (engine::UiButton* label = text.get()) {
        label->label = goStopActionsSatus ? "Stop" : "Go";
    }
    const engine::Transform* entry = transform().parent();
    if (entry == nullptr) {
        engine::debugLog("goStopClicked: " + gameObject().name() + " is in no panel entry");
        return;
    }
    // Under a parent named "2", the first press turns the status true and calls the hub with (2,
    // true).
    if (const std::optional<int> index =
            playerIconUiSelected::memberIndexOf(entry->gameObject().name(), "goStopClicked")) {
        game::InGameManager::GetInstance(world())->playerExceuteUIActionToggled(*index,
                                                                                goStopActionsSatus);
    }
}

void goStopActions::pointerEnteredPlayerUiListSelected() {
    game::InGameManager::GetInstance(world())->UI_AboutToInteract = true;
}

void goStopActions::pointerExitedPlayerUiListSelected() {
    game::InGameManager::GetInstance(world())->UI_AboutToInteract = false;
}

void goStopActions::onPointerEnter() {
    pointerEnteredPlayerUiListSelected();
}

void goStopActions::onPointerExit() {
    // The flag is a plain bool, not a count of holders: clearing it while the pointer is still on
    // the entry would let map taps through there.
    if (!enclosingEntryHoldsPointer()) {
        pointerExitedPlayerUiListSelected();
    }
}

bool goStopActions::enclosingEntryHoldsPointer() const {
    // The nearest entry above decides and the climb ends there. An entry without a UiRect, or no
    // entry at all, counts as not holding the pointer, so the exit clears the flag.
    for (const engine::Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        const engine::GameObject& o = t->gameObject();
        if (o.getComponent<playerIconUiSelected>() == nullptr) {
            continue;
        }
        const engine::UiRect* rect = o.getComponent<engine::UiRect>();
        return rect != nullptr && rect->pointerInside();
    }
    return false;
}

}  // namespace ui
