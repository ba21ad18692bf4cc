#pragma once
// A horizontal slider of the UI canvas.

#include <functional>

#include "engine/Math.h"
#include "engine/UiControl.h"

namespace engine {

/// A value between `minValue` and `maxValue`, set by dragging its knob along a horizontal
/// track (pressing anywhere on the slider jumps the knob there) or by a script's
/// {"slider": path, "value": v}.
///
/// The knob is a circle as tall as the element; its centre travels from the left end to
/// the right end of the rectangle inset by its radius, so at either end it sits flush
/// with the rectangle. Drawing and dragging use the same geometry (knobRadius, knobX).
class UiSlider : public UiControl {
public:
    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Runs with the new value when it changes.
    std::function<void(float)> onValueChanged;
    Vec4 trackColor{0.10f, 0.12f, 0.16f, 0.95f};
    Vec4 fillColor{0.85f, 0.62f, 0.20f, 1.0f};
    Vec4 knobColor{0.96f, 0.96f, 0.94f, 1.0f};

    /// Sets the value (clamped to the range) as a drag would; false, doing nothing, when
    /// it cannot interact.
    bool setValue(float v);

    static float knobRadius(const ScreenRect& rect) { return rect.size().y * 0.5f; }
    /// The value the knob has with its centre at window x `x`, clamped to the range.
    float valueAt(const ScreenRect& rect, float x) const;
    /// Window x of the knob's centre for the current value.
    float knobX(const ScreenRect& rect) const;

protected:
    void onPointerDown(const UiPointer& pointer) override;
    void onPointerDrag(const UiPointer& pointer) override;
};

}  // namespace engine
