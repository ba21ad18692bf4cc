#pragma once
// Keys that move a slider while they are held: the pad's right stick zooms the camera.

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class UiSlider;
}  // namespace engine

namespace ui {

/// While `lowerKey` or `raiseKey` is held, moves the slider's value down or up through its
/// whole range in `fullTravelSeconds` of game time, as a drag would (its change handler
/// runs). Nothing moves it while the level is paused.
class SliderKeys : public engine::Component {
public:
    engine::Handle<engine::UiSlider> slider;  ///< designer-set
    std::string lowerKey;
    std::string raiseKey;
    float fullTravelSeconds = 1.5f;

protected:
    void update() override;
};

}  // namespace ui
