#include "ui/goStopActions.h"

namespace ui {

// Filled in with the planning panel.
goStopActions::goStopActions() = default;
void goStopActions::goStopClicked() {}
void goStopActions::pointerEnteredPlayerUiListSelected() {}
void goStopActions::pointerExitedPlayerUiListSelected() {}
void goStopActions::start() {}
void goStopActions::onPointerEnter() {}
void goStopActions::onPointerExit() {}

}  // namespace ui
