/*
 * Mirrors the pointer's hold into a named screen button of Input: down sets it, up or loss clears
 * it.
 */
#include "engine/UiScreenButton.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

float UiScreenButton::radius(const ScreenRect& rect) {
    const Vec2 size = rect.size();
    return std::max(0.0f, std::min(size.x, size.y) * 0.5f);
}

void UiScreenButton::onPointerDown(const UiPointer& pointer) {
    // Only the press reports an unknown name; the releases ignore the result, so one hold logs it
    // once.
    if (!pointer.input.setScreenButton(button, true)) {
        debugLog("ui screen button " + gameObject().path() + ": no screen button named " + button);
    }
}

void UiScreenButton::onPointerUp(const UiPointer& pointer) {
    pointer.input.setScreenButton(button, false);
}

void UiScreenButton::onPointerLost(Input& input) {
    input.setScreenButton(button, false);
}

}  // namespace engine
