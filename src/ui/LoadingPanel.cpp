/*
 * Polls the loader in each GUI pass until it reports a failure, then switches the panel once to
 * its refused form.
 */
#include "ui/LoadingPanel.h"

#include "engine/UiRect.h"
#include "engine/UiText.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"

namespace ui {

LoadingPanel::LoadingPanel() {
    registerUiHandler("BackToMenu", [this] { backToMenuClicked(); });
}

void LoadingPanel::backToMenuClicked() {
    game::InGameManager::GetInstance(world())->LoadMainMenue();
}

void LoadingPanel::onGui() {
    const auto& loader = game::InGameManager::GetInstance(world())->mapMakerWFC;
    // An empty loadFailure means no failure so far. Once `refused_` is set, later passes leave the
    // texts and size alone.
    if (refused_ || !loader || loader->loadFailure.empty()) {
        return;
    }
    refused_ = true;
    // Each part may be unset; the others still change.
    if (headline) {
        headline->text = loader->loadFailure;
    }
    if (reason) {
        reason->text = loader->loadFailureReason;
        reason->gameObject().setActive(true);
    }
    for (const engine::Handle<engine::GameObject>& shown : {backToMenu, backdrop}) {
        if (shown) {
            shown->setActive(true);
        }
    }
    if (auto* rect = getComponent<engine::UiRect>()) {
        rect->anchorAt({0.5f, 0.5f}, {0.0f, 0.0f}, refusedSize);
    }
}

}  // namespace ui
