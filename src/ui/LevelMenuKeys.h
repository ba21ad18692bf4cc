#pragma once
// The level scene's screen furniture until the rules and their dialogs exist: a loading
// panel shown until play starts, and Escape back to the main menu.

#include "engine/Component.h"

namespace ui {

class LevelMenuKeys : public engine::Component {
public:
    /// Shown while the level is loading (or could not be built), hidden once play runs.
    engine::Handle<engine::GameObject> loadingPanel;

protected:
    void update() override;
};

}  // namespace ui
