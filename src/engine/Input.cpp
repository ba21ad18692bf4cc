#include "engine/Input.h"

#include <algorithm>

namespace engine {
namespace {
const ButtonState kNoButton{};
}

void ButtonState::set(bool down) {
    if (down && !held) {
        pressed = true;
    }
    if (!down && held) {
        released = true;
    }
    held = down;
}

float Input::getAxisRaw(std::string_view name) const {
    const int i = indexOf(kAxes, name);
    return i < 0 ? 0.0f : axes_[static_cast<size_t>(i)];
}

const ButtonState& Input::button(std::string_view name) const {
    const int i = indexOf(kButtons, name);
    return i < 0 ? kNoButton : buttons_[static_cast<size_t>(i)];
}

bool Input::getKey(std::string_view name) const {
    const int i = indexOf(kKeys, name);
    return i >= 0 && keys_[static_cast<size_t>(i)].held;
}

bool Input::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.pressed; });
}

bool Input::getKeyDown(std::string_view name) const {
    const int i = indexOf(kKeys, name);
    return i >= 0 && keys_[static_cast<size_t>(i)].pressed;
}

const ButtonState& Input::screenButton(std::string_view name) const {
    const int i = indexOf(kScreenButtons, name);
    return i < 0 ? kNoButton : screenButtons_[static_cast<size_t>(i)];
}

void Input::beginFrame() {
    auto clearEdges = [](auto& states) {
        for (ButtonState& s : states) {
            s.pressed = s.released = false;
        }
    };
    clearEdges(buttons_);
    clearEdges(keys_);
    clearEdges(screenButtons_);
    pointer_.pressed = pointer_.released = false;
    wheel_ = 0.0f;
}

bool Input::setAxis(std::string_view name, float value) {
    const int i = indexOf(kAxes, name);
    if (i < 0) {
        return false;
    }
    axes_[static_cast<size_t>(i)] = std::clamp(value, -1.0f, 1.0f);
    return true;
}

bool Input::setButton(std::string_view name, bool down) {
    const int i = indexOf(kButtons, name);
    if (i < 0) {
        return false;
    }
    buttons_[static_cast<size_t>(i)].set(down);
    return true;
}

bool Input::setKey(std::string_view name, bool down) {
    const int i = indexOf(kKeys, name);
    if (i < 0) {
        return false;
    }
    keys_[static_cast<size_t>(i)].set(down);
    return true;
}

bool Input::setScreenButton(std::string_view name, bool down) {
    const int i = indexOf(kScreenButtons, name);
    if (i < 0) {
        return false;
    }
    screenButtons_[static_cast<size_t>(i)].set(down);
    return true;
}

void Input::setJoystick(Vec2 value) {
    joystick_ = glm::clamp(value, Vec2(-1.0f), Vec2(1.0f));
}

void Input::setPointer(Vec2 position, bool down) {
    pointerPosition_ = position;
    pointerKnown_ = true;
    pointer_.set(down);
}

std::vector<UiAction> Input::takeUiActions() {
    std::vector<UiAction> taken;
    taken.swap(uiActions_);
    return taken;
}

std::vector<UiAction> Input::takeMissedUiActions() {
    std::vector<UiAction> taken;
    taken.swap(missedUiActions_);
    return taken;
}

}  // namespace engine
