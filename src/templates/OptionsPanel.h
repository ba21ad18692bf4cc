#pragma once
// The Options panel and its controls page, built under a UI canvas (the menu's, the
// level's) as its "OptionsPanel".

namespace engine {
class GameObject;
}  // namespace engine

namespace ui {
class OptionsMenu;
}  // namespace ui

namespace templates {

/// Builds "OptionsPanel" under `uiRoot`, hidden; the returned component (on `uiRoot`)
/// opens it with its "Open" handler.
ui::OptionsMenu& buildOptionsPanel(engine::GameObject& uiRoot);

}  // namespace templates
