#include "ui/playerIconUiSelected.h"

namespace ui {

// Filled in with the planning panel.
playerIconUiSelected::playerIconUiSelected() = default;
void playerIconUiSelected::playerUiListSelected() {}
void playerIconUiSelected::playerUiWalkActionSelected() {}
void playerIconUiSelected::playerUiCrouchActionSelected() {}
void playerIconUiSelected::playerUiStandActionSelected() {}
void playerIconUiSelected::playerUiLookActionSelected() {}
void playerIconUiSelected::playerUiStopActionSelected() {}
void playerIconUiSelected::playerUiUnLookActionSelected() {}
void playerIconUiSelected::playerUiKickActionSelected() {}
void playerIconUiSelected::pointerEnteredPlayerUiListSelected() {}
void playerIconUiSelected::pointerExitedPlayerUiListSelected() {}
void playerIconUiSelected::onPointerEnter() {}
void playerIconUiSelected::onPointerExit() {}

}  // namespace ui
