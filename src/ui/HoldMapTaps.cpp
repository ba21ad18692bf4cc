/*
 * Raises and lowers one shared hub flag; nothing is counted, so the latest event decides.
 */
#include "ui/HoldMapTaps.h"

#include "game/InGameManager.h"

namespace ui {

void HoldMapTaps::onPointerEnter() {
    game::InGameManager::GetInstance(world())->UI_AboutToInteract = true;
}

void HoldMapTaps::onPointerExit() {
    game::InGameManager::GetInstance(world())->UI_AboutToInteract = false;
}

}  // namespace ui
