/*
 * Converts the pointer's offset from the ring's centre into a stick value, keeps it for placing
 * the knob and sends it to Input; release and loss both recentre.
 */
#include "engine/UiJoystick.h"

#include <algorithm>

namespace engine {

float UiJoystick::ringRadius(const ScreenRect& rect) {
    const Vec2 size = rect.size();
    return std::max(0.0f, std::min(size.x, size.y) * 0.5f);
}

Vec2 UiJoystick::knobCentre(const ScreenRect& rect) const {
    return rect.centre() + Vec2(value_.x, -value_.y) * travel(rect);
}

void UiJoystick::follow(const UiPointer& pointer) {
    const float reach = travel(pointer.rect);
    // An element with no area has no travel, and dividing by it below would give no usable value.
    if (reach <= 0.0f) {
        return;
    }
    // Screen y runs down, the stick's y up.
    const Vec2 d = pointer.position - pointer.rect.centre();
    Vec2 v(d.x / reach, -d.y / reach);
    const float length = glm::length(v);
    // With a travel of 60, a pointer 120 px right of the centre gives (2, 0), shortened to (1, 0)
    // with its direction kept.
    if (length > 1.0f) {
        v /= length;
    }
    value_ = v;
    pointer.input.setJoystick(v);
}

void UiJoystick::centre(Input& input) {
    value_ = Vec2(0.0f);
    input.setJoystick(Vec2(0.0f));
}

void UiJoystick::onPointerDown(const UiPointer& pointer) {
    follow(pointer);
}

void UiJoystick::onPointerDrag(const UiPointer& pointer) {
    follow(pointer);
}

void UiJoystick::onPointerUp(const UiPointer& pointer) {
    centre(pointer.input);
}

void UiJoystick::onPointerLost(Input& input) {
    centre(input);
}

}  // namespace engine
