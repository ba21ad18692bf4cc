#pragma once
// The level scene's screen furniture: a loading panel shown until play starts, and a click
// in the world (on no UI element) as the fire button while the level scene lasts. Escape
// pauses the level (PauseMenu); the pause panel leads back to the menu.

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace ui {

class LevelMenuKeys : public engine::Component {
public:
    /// Shown while the level is loading (or could not be built), hidden once play runs.
    /// When the level's file cannot be read, its child "Text" says so in place of loading.
    engine::Handle<engine::GameObject> loadingPanel;

    /// The input button a click in the world taps.
    std::string worldClickButton = "Shoot";

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;
};

}  // namespace ui
