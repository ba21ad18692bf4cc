#pragma once
// The health bar: the current member's health on a slider of the same element.

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class UiSlider;
}  // namespace engine

namespace ui {

/// In every GUI pass, with a current member, the bar shows health / 100 (health runs from
/// 0 to 100, the slider from 0 to 1); it does not wait for the level to start.
class HealthUI : public engine::Component {
public:
    /// The slider of this element, looked up before the first frame; none leaves the bar
    /// alone.
    engine::Handle<engine::UiSlider> healthBar;

protected:
    void start() override;
    void onGui() override;
};

}  // namespace ui
