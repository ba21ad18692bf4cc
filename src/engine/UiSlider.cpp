/*
 * Maps pointer x to a value and a value back to knob x, both over the width left after a knob
 * radius at each end; down and drag feed setValue().
 */
#include "engine/UiSlider.h"

#include <algorithm>

namespace engine {

bool UiSlider::setValue(float v) {
    if (!canInteract()) {
        return false;
    }
    // The bounds are sorted because std::clamp needs low <= high, and minValue may exceed
    // maxValue.
    const float clamped = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    // An unchanged value skips the callback but still returns true, so holding a drag still does
    // not repeat it.
    if (clamped != value) {
        value = clamped;
        if (onValueChanged) {
            onValueChanged(value);
        }
    }
    return true;
}

float UiSlider::valueAt(const ScreenRect& rect, float x) const {
    const float r = knobRadius(rect);
    const float left = rect.min.x + r;
    const float travel = rect.size().x - 2.0f * r;
    // Width 220 with knob radius 10 leaves 200: x at 60 px from the left edge gives t 0.25, or 2.5
    // on a 0 to 10 range.
    const float t = travel > 0.0f ? std::clamp((x - left) / travel, 0.0f, 1.0f) : 0.0f;
    return minValue + t * (maxValue - minValue);
}

float UiSlider::knobX(const ScreenRect& rect) const {
    const float r = knobRadius(rect);
    const float span = maxValue - minValue;
    const float t = span != 0.0f ? std::clamp((value - minValue) / span, 0.0f, 1.0f) : 0.0f;
    return rect.min.x + r + t * std::max(rect.size().x - 2.0f * r, 0.0f);
}

void UiSlider::onPointerDown(const UiPointer& pointer) {
    setValue(valueAt(pointer.rect, pointer.position.x));
}

void UiSlider::onPointerDrag(const UiPointer& pointer) {
    setValue(valueAt(pointer.rect, pointer.position.x));
}

}  // namespace engine
