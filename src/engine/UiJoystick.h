#pragma once
// The on-screen stick of the UI canvas, for touch screens.

#include "engine/Math.h"
#include "engine/UiControl.h"

namespace engine {

/// A ring with a knob that writes Input::setJoystick while the pointer holds it: the
/// pointer goes down anywhere on the element and drags, and the knob follows it. The
/// value is the knob's offset from the centre over its travel, y up, limited to the unit
/// circle (so each axis stays in -1..1). The stick writes nothing while nobody holds it,
/// so a script or another source may drive the joystick then; when the pointer comes up
/// (or the stick is hidden) it writes 0 once.
///
/// The ring is the largest circle in the element; the knob's radius is 40% of the ring's,
/// and its centre travels 60% of the ring's radius, so full deflection needs no reach to
/// the very edge.
class UiJoystick : public UiControl {
public:
    Vec4 ringColor{0.85f, 0.88f, 0.92f, 0.55f};
    Vec4 baseColor{0.05f, 0.06f, 0.08f, 0.45f};
    Vec4 knobColor{0.96f, 0.96f, 0.94f, 0.85f};

    /// The stick's current value, zero while not held.
    Vec2 value() const { return value_; }

    static float ringRadius(const ScreenRect& rect);
    static float knobRadius(const ScreenRect& rect) { return ringRadius(rect) * 0.4f; }
    static float travel(const ScreenRect& rect) { return ringRadius(rect) * 0.6f; }
    /// Window position of the knob's centre for the current value.
    Vec2 knobCentre(const ScreenRect& rect) const;

protected:
    void onPointerDown(const UiPointer& pointer) override;
    void onPointerDrag(const UiPointer& pointer) override;
    void onPointerUp(const UiPointer& pointer) override;
    void onPointerLost(Input& input) override;

private:
    void follow(const UiPointer& pointer);
    void centre(Input& input);
    Vec2 value_{0.0f};
};

}  // namespace engine
