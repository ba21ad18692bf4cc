/*
 * Keeps the state of every control in arrays indexed by the position of its name, and pointers in
 * a map by id. Each frame, beginFrame clears the old edges, the sources then write through the
 * setters, and the game reads. Pad input is stored apart and joined to buttons and keys only when
 * they are read, in merged, so the raw states never contain it. Unknown names read as an idle
 * control and are refused by the setters.
 */
#include "engine/Input.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {
// The lookups return references, so an unknown name needs an object that outlives the call.
const ButtonState kNoButton{};
}

// Edges come only from a change, so repeating the same state adds none. They add up within a
// frame: down then up leaves pressed and released both true with held false, so a quick tap is not
// lost.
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

const ButtonState& Input::key(std::string_view name) const {
    const int i = indexOf(kKeys, name);
    return i < 0 ? kNoButton : keys_[static_cast<size_t>(i)];
}

const ButtonState& Input::padButton(std::string_view name) const {
    const int i = indexOf(kPadButtons, name);
    return i < 0 ? kNoButton : padButtons_[static_cast<size_t>(i)];
}

// Only merged heeds the claim; padButton still reports the press. Reads made earlier in the frame
// have already seen it, so claim before the game reads its controls.
void Input::claimPadButton(std::string_view name) {
    if (const int i = indexOf(kPadButtons, name); i >= 0) {
        claimed_[static_cast<size_t>(i)] = true;
    }
}

namespace {
// Whether a control was held before this frame's changes. A tap within the frame (down and
// up again) was not.
bool heldBefore(const ButtonState& s) {
    return s.held ? !s.pressed : s.released && !s.pressed;
}
}  // namespace

ButtonState Input::merged(std::string_view name, const ButtonState& own) const {
    ButtonState pad;
    bool padBefore = false;
    for (const PadBinding& b : kPadBindings) {
        // The index is used unchecked, so each pad name in kPadBindings must also be in
        // kPadButtons.
        const auto i = static_cast<size_t>(indexOf(kPadButtons, b.pad));
        if (b.target != name || claimed_[i]) {
            continue;
        }
        const ButtonState& p = padButtons_[i];
        pad.held = pad.held || p.held;
        pad.pressed = pad.pressed || p.pressed;
        pad.released = pad.released || p.released;
        padBefore = padBefore || heldBefore(p);
    }
    if (!pad.held && !pad.pressed && !pad.released) {
        return own;
    }
    ButtonState both;
    both.held = own.held || pad.held;
    // With key E already held, pulling the right trigger bound to it gives no second press,
    // because E was down before this frame.
    both.pressed = (own.pressed || pad.pressed) && !(heldBefore(own) || padBefore);
    // If E then comes up while the trigger is still held, `both.held` stays true and no release is
    // reported until the trigger comes up too.
    both.released = (own.released || pad.released) && !both.held;
    return both;
}

bool Input::anyKeyDown() const {
    if (std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.pressed; })) {
        return true;
    }
    // merged matches on the target name alone, so without the kKeys test the pad's A, bound to the
    // button Shoot, would count as a key. Going through getKeyDown also leaves out claimed pad
    // buttons.
    return std::any_of(kPadBindings.begin(), kPadBindings.end(), [this](const PadBinding& b) {
        return indexOf(kKeys, b.target) >= 0 && getKeyDown(b.target);
    });
}

bool Input::setPadButton(std::string_view name, bool down) {
    return setNamed(kPadButtons, padButtons_, name, down);
}

const ButtonState& Input::screenButton(std::string_view name) const {
    const int i = indexOf(kScreenButtons, name);
    return i < 0 ? kNoButton : screenButtons_[static_cast<size_t>(i)];
}

// Only edges, claims and the wheel are reset. Held flags, axes and the joystick keep their values
// until a source writes them again.
void Input::beginFrame() {
    auto clearEdges = [](auto& states) {
        for (ButtonState& s : states) {
            s.pressed = s.released = false;
        }
    };
    clearEdges(buttons_);
    clearEdges(keys_);
    clearEdges(screenButtons_);
    clearEdges(padButtons_);
    claimed_.fill(false);
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        ButtonState& b = it->second.button;
        b.pressed = b.released = false;
        // A finger that came up last frame has been seen doing so; the mouse stays.
        it = it->first != kMousePointer && !b.held ? pointers_.erase(it) : std::next(it);
    }
    // latest_ is a copy, not a reference into the map, so its edges need clearing separately.
    latest_.button.pressed = latest_.button.released = false;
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
    return setNamed(kButtons, buttons_, name, down);
}

bool Input::setKey(std::string_view name, bool down) {
    return setNamed(kKeys, keys_, name, down);
}

bool Input::setScreenButton(std::string_view name, bool down) {
    return setNamed(kScreenButtons, screenButtons_, name, down);
}

void Input::setJoystick(Vec2 value) {
    // Each axis is clamped by itself, so a full diagonal of (1, 1) stays as it is, with a length
    // of about 1.41.
    joystick_ = glm::clamp(value, Vec2(-1.0f), Vec2(1.0f));
}

const PointerState& Input::pointer(int id) const {
    static const PointerState kNoPointer{};
    const auto it = pointers_.find(id);
    return it == pointers_.end() ? kNoPointer : it->second;
}

bool Input::setPointer(int id, Vec2 position, bool down) {
    if (id < kMousePointer || id > kMaxFingers) {
        return false;
    }
    // Creates the entry on a pointer's first report.
    PointerState& p = pointers_[id];
    p.position = position;
    p.button.set(down);
    // Copied after set, so that the latest pointer carries this frame's edges too.
    latest_ = p;
    latestId_ = id;
    latestKnown_ = true;
    return true;
}

// The swap leaves the queue empty, so each action is handed out once.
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
