/*
 * Passes clicks and pointer events of the planning panel on to the hub. Selecting a member reads
 * the index from this object's name and hands it to the hub; the order handlers pass no index, so
 * they name no member themselves. Pointer enter and exit set and clear one hub flag, which the
 * Go/Stop button writes too. That button also shares the name parser here, so both read entry
 * names by the same rule.
 */
#include "ui/playerIconUiSelected.h"

#include <charconv>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/InGameManager.h"

namespace ui {
playerIconUiSelected::playerIconUiSelected() {
    // The strings are the keys the handlers are registered under, separate from the C++ names:
    // renaming a method does not change its key.
    registerUiHandler("playerUiListSelected", [this] { playerUiListSelected(); });
    registerUiHandler("playerUiWalkActionSelected", [this] { playerUiWalkActionSelected(); });
    registerUiHandler("playerUiCrouchActionSelected", [this] { playerUiCrouchActionSelected(); });
    registerUiHandler("playerUiStandActionSelected", [this] { playerUiStandActionSelected(); });
    registerUiHandler("playerUiLookActionSelected", [this] { playerUiLookActionSelected(); });
    registerUiHandler("playerUiStopActionSelected", [this] { playerUiStopActionSelected(); });
    registerUiHandler("playerUiUnLookActionSelected", [this] { playerUiUnLookActionSelected(); });
    registerUiHandler("playerUiKickActionSelected", [this] { playerUiKickActionSelected(); });
    registerUiHandler("pointerEnteredPlayerUiListSelected",
                      [this] { pointerEnteredPlayerUiListSelected(); });
    registerUiHandler("pointerExitedPlayerUiListSelected",
                      [this] { pointerExitedPlayerUiListSelected(); });
}

std::optional<int> playerIconUiSelected::memberIndexOf(std::string_view entryName,
                                                       std::string_view who) {
    int index = 0;
    const char* end = entryName.data() + entryName.size();
    const auto [stop, error] = std::from_chars(entryName.data(), end, index);
    // from_chars stops at the first character that is no digit, so "3x" yields 3 with stop short
    // of the end; comparing stop with end rejects it. Leading spaces or a plus sign fail as well,
    // and so does a number too large for int.
    if (entryName.empty() || error != std::errc() || stop != end) {
        engine::debugLog(std::string(who) + ": entry name \"" + std::string(entryName) +
                         "\" is not a member index");
        return std::nullopt;
    }
    return index;
}

void playerIconUiSelected::playerUiListSelected() {
    // A name that does not parse selects nobody: the hub is not called, and memberIndexOf has
    // already logged the name.
    if (const std::optional<int> index =
            memberIndexOf(gameObject().name(), "playerUiListSelected")) {
        game::hub(*this).playerSelected(*index);
    }
}

void playerIconUiSelected::playerUiWalkActionSelected() {
    engine::debugLog("playerUiWalkActionSelected ");
    game::hub(*this).walkAction();
}

void playerIconUiSelected::playerUiCrouchActionSelected() {
    game::hub(*this).CrouchAction();
}

void playerIconUiSelected::playerUiStandActionSelected() {
    game::hub(*this).standAction();
}

void playerIconUiSelected::playerUiLookActionSelected() {
    game::hub(*this).LookAction();
}

void playerIconUiSelected::playerUiStopActionSelected() {
    game::hub(*this).StopAction();
}

// There is no order that ends a look: the button queues a stop like the Stop order does.
void playerIconUiSelected::playerUiUnLookActionSelected() {
    game::hub(*this).StopAction();
}

void playerIconUiSelected::playerUiKickActionSelected() {}

void playerIconUiSelected::pointerEnteredPlayerUiListSelected() {
    game::hub(*this).UI_AboutToInteract = true;
}

void playerIconUiSelected::pointerExitedPlayerUiListSelected() {
    game::hub(*this).UI_AboutToInteract = false;
}

void playerIconUiSelected::onPointerEnter() {
    pointerEnteredPlayerUiListSelected();
}

// Clears the flag without a further check, unlike the Go/Stop button's exit, which first looks for
// an entry around it that still has the pointer.
void playerIconUiSelected::onPointerExit() {
    pointerExitedPlayerUiListSelected();
}

}  // namespace ui
