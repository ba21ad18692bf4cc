/*
 * Names the input button for world clicks from awake until onDestroy, and in update copies a level
 * load failure onto the loading panel.
 */
#include "ui/LevelMenuKeys.h"

#include "engine/UiText.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"

namespace ui {

void LevelMenuKeys::awake() {
    world().input().worldPressButton = worldClickButton;
}

void LevelMenuKeys::onDestroy() {
    // The name is held by the world's input, so it has to be cleared here.
    world().input().worldPressButton.clear();
}

void LevelMenuKeys::update() {
    game::InGameManager* hub = game::InGameManager::GetInstance();
    if (loadingPanel) {
        if (const auto& loader = hub->mapMakerWFC; loader && !loader->loadFailure.empty()) {
            const engine::Transform* line = loadingPanel->transform().find("Text");
            // Without a "Text" child or its UiText, the failure is not displayed.
            if (auto* text =
                    line != nullptr ? line->gameObject().getComponent<engine::UiText>() : nullptr) {
                text->text = loader->loadFailure;
            }
        }
    }
}

}  // namespace ui
