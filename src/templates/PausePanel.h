#pragma once
// Pausing the level: the pause panel over a dimmed screen, and the menu that shows it.

namespace engine {
class GameObject;
}  // namespace engine
namespace ui {
class PauseMenu;
}  // namespace ui

namespace templates {

/// "PausePanel" under `uiRoot`: a dimmed screen with the panel of "Resume", "Retry" and
/// "BackToMenu" buttons, and the PauseMenu on `uiRoot` that shows it while paused. Build it
/// last, so that it lies over everything else.
ui::PauseMenu& buildPausePanel(engine::GameObject& uiRoot);

}  // namespace templates
