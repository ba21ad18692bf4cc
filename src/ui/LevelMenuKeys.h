#pragma once
// The level scene's click in the world (on no UI element) as the fire button while the
// level scene lasts. Escape pauses the level (PauseMenu); the pause panel leads back to the
// menu, and so does the loading panel of a level that cannot start (LoadingPanel).

#include <string>

#include "engine/Component.h"

namespace ui {

class LevelMenuKeys : public engine::Component {
public:
    /// The input button a click in the world taps.
    std::string worldClickButton = "Shoot";

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace ui
