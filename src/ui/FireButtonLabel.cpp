/*
 * Remembers the button's own label and ring colour at the start, then writes one of two looks to
 * the button in every GUI pass, so a label set elsewhere later does not last.
 */
#include "ui/FireButtonLabel.h"

#include "characters/Player.h"
#include "characters/WeaponTable.h"
#include "characters/inputPlayer.h"
#include "engine/Log.h"
#include "engine/UiScreenButton.h"
#include "game/InGameManager.h"

namespace ui {

void FireButtonLabel::start() {
    if (const auto* button = getComponent<engine::UiScreenButton>()) {
        plainLabel_ = button->label;
        plainRingColor_ = button->ringColor;
    } else {
        engine::debugLog("FireButtonLabel: no UiScreenButton on " + gameObject().name() +
                         "; put it on the A button's element");
    }
}

void FireButtonLabel::onGui() {
    // Looked up in each pass, so an element without the button is simply left alone.
    auto* button = getComponent<engine::UiScreenButton>();
    if (button == nullptr) {
        return;
    }
    const engine::Handle<characters::Player> member = game::hub(*this).currentPlayer();
    const auto* controls = member ? member->getComponent<characters::inputPlayer>() : nullptr;
    // `marked` implies a current member, because the controls come from it; the next line relies
    // on that.
    const bool marked = controls != nullptr && controls->fireAim().struck != nullptr;
    button->label = marked ? characters::weaponInfo(member->GetCurrentWeapon()).verb : plainLabel_;
    button->ringColor = marked ? markedRingColor : plainRingColor_;
}

}  // namespace ui
