#pragma once
// The level scene's screen furniture: the reason on the loading panel when the level's file
// cannot be read, and a click in the world (on no UI element) as the fire button while the
// level scene lasts. Escape pauses the level (PauseMenu); the pause panel leads back to the
// menu.

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace ui {

class LevelMenuKeys : public engine::Component {
public:
    /// The loading panel, which the rules hide once play runs (their loadingScreen). When
    /// the level's file cannot be read, its child "Text" says so in place of loading.
    engine::Handle<engine::GameObject> loadingPanel;

    /// The input button a click in the world taps.
    std::string worldClickButton = "Shoot";

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;
};

}  // namespace ui
