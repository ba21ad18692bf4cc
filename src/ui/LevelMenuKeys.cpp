#include "ui/LevelMenuKeys.h"

#include "engine/World.h"
#include "game/InGameManager.h"

namespace ui {

void LevelMenuKeys::awake() {
    world().input().worldPressButton = worldClickButton;
}

void LevelMenuKeys::onDestroy() {
    world().input().worldPressButton.clear();
}

void LevelMenuKeys::update() {
    game::InGameManager* hub = game::InGameManager::GetInstance();
    if (loadingPanel) {
        loadingPanel->setActive(!hub->gameStarted());
    }
    if (world().input().getKeyDown("Escape")) {
        hub->LoadMainMenue();
    }
}

}  // namespace ui
