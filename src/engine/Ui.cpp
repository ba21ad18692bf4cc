/*
 * Refuses a press or slider change with false unless the control is interactable, active and
 * enabled; otherwise stores the clamped value or runs the callback, if set.
 */
#include "engine/Ui.h"

#include <algorithm>

namespace engine {

bool UiButton::press() {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    if (onClick) {
        onClick();
    }
    return true;
}

bool UiSlider::setValue(float v) {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (onValueChanged) {
        onValueChanged(value);
    }
    return true;
}

}  // namespace engine
