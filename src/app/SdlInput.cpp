#include "app/SdlInput.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {
namespace {

struct Binding {
    const char* button;
    std::array<SDL_Scancode, 2> keys;
};

const std::array<Binding, 4> kBindings{{
    {"Shoot", {SDL_SCANCODE_SPACE, SDL_SCANCODE_SPACE}},
    {"Crouch", {SDL_SCANCODE_C, SDL_SCANCODE_LCTRL}},
    {"Next", {SDL_SCANCODE_Q, SDL_SCANCODE_TAB}},
    {"CallGuards", {SDL_SCANCODE_V, SDL_SCANCODE_V}},
}};

struct KeyBinding {
    const char* key;
    SDL_Scancode scancode;
};

// Keys of the engine's input: on-screen buttons take them as shortcuts. The keys the pad
// alone presses (Input::kPadBindings) have none.
const std::array<KeyBinding, 16> kKeyBindings{{
    {"LeftShift", SDL_SCANCODE_LSHIFT},
    {"Escape", SDL_SCANCODE_ESCAPE},
    {"F3", SDL_SCANCODE_F3},
    {"1", SDL_SCANCODE_1},
    {"2", SDL_SCANCODE_2},
    {"3", SDL_SCANCODE_3},
    {"4", SDL_SCANCODE_4},
    {"E", SDL_SCANCODE_E},
    {"R", SDL_SCANCODE_R},
    {"F", SDL_SCANCODE_F},
    {"T", SDL_SCANCODE_T},
    {"CameraLeft", SDL_SCANCODE_Z},
    {"CameraRight", SDL_SCANCODE_X},
    {"Pause", SDL_SCANCODE_P},
    {"RunWalk", SDL_SCANCODE_CAPSLOCK},
    {"DangerView", SDL_SCANCODE_G},
}};

// SDL's buttons by the input's names (Input::kPadButtons); the triggers and the right
// stick's up and down are axes, read past half their travel.
struct PadName {
    const char* name;
    SDL_GameControllerButton button;
};
const std::array<PadName, 14> kPadNames{{
    {"A", SDL_CONTROLLER_BUTTON_A},
    {"B", SDL_CONTROLLER_BUTTON_B},
    {"X", SDL_CONTROLLER_BUTTON_X},
    {"Y", SDL_CONTROLLER_BUTTON_Y},
    {"Back", SDL_CONTROLLER_BUTTON_BACK},
    {"Start", SDL_CONTROLLER_BUTTON_START},
    {"LeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"RightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"LeftStickClick", SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {"RightStickClick", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {"DPadUp", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"DPadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"DPadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"DPadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
}};
constexpr float kHalfTravel = 0.5f;

constexpr float kStickDeadZone = 0.2f;

// Scales a raw axis value to -1..1. SDL's range goes down to -32768, which would give slightly
// less than -1, hence the max. Values outside the dead zone are not rescaled: 6553 gives 0, while
// 6554 gives about 0.2.
float stick(Sint16 raw) {
    const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
    return std::abs(v) < kStickDeadZone ? 0.0f : v;
}

}  // namespace

SdlInput::SdlInput() {
    SDL_GameControllerEventState(SDL_ENABLE);
}

SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_) {
        if (pad.controller != nullptr) {
            SDL_GameControllerClose(pad.controller);
        }
    }
}

void SdlInput::handle(const SDL_Event& e, engine::Input& input) {
    noteDevice(e, input);
    switch (e.type) {
        case SDL_KEYDOWN:
            if (e.key.repeat == 0) {
                keys_.insert(e.key.keysym.scancode);
            }
            break;
        case SDL_KEYUP:
            keys_.erase(e.key.keysym.scancode);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            handlePad(e);
            refreshPads(input);
            return;
        case SDL_MOUSEMOTION:
            // SDL also moves the mouse after a finger; the finger is its own pointer.
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                input.setPointer({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                                 mouseDown_);
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                input.setPointer({static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                                 mouseDown_);
            }
            return;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                // A flipped wheel (natural scrolling) still zooms in when turned away.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.addWheel(flip * e.wheel.preciseY);
            }
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            handleFinger(e.tfinger, input);
            return;
        default:
            return;
    }
    refreshButtons(input);
}

// A finger takes the lowest number no finger on the screen has; an eleventh finger at once
// is left out until one lifts.
void SdlInput::handleFinger(const SDL_TouchFingerEvent& f, engine::Input& input) {
    const auto key = std::make_pair(f.touchId, f.fingerId);
    auto it = fingers_.find(key);
    if (it == fingers_.end()) {
        if (f.type != SDL_FINGERDOWN) {
            return;  // a finger that came down before the window had it
        }
        int id = 1;
        while (id <= engine::Input::kMaxFingers &&
               std::any_of(fingers_.begin(), fingers_.end(),
                           [id](const auto& taken) { return taken.second == id; })) {
            ++id;
        }
        if (id > engine::Input::kMaxFingers) {
            return;
        }
        it = fingers_.emplace(key, id).first;
    }
    const bool down = f.type != SDL_FINGERUP;
    input.setPointer(it->second, engine::Vec2(f.x, f.y) * windowSize_, down);
    if (!down) {
        fingers_.erase(it);
    }
}

// The key caps on the buttons follow the device last used. SDL also sends mouse events
// made up from touches; those are touches. A stick resting inside its dead zone (a worn
// pad drifts) is no use of the pad.
void SdlInput::noteDevice(const SDL_Event& e, engine::Input& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
            input.setKeyboardInUse(true);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                input.setKeyboardInUse(true);
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
            if ((e.type == SDL_MOUSEWHEEL ? e.wheel.which : e.button.which) != SDL_TOUCH_MOUSEID) {
                input.setKeyboardInUse(true);
            }
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
            input.setDeviceInUse(engine::Input::Device::Touch);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
            input.setDeviceInUse(engine::Input::Device::Pad);
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (stick(e.caxis.value) != 0.0f) {
                input.setDeviceInUse(engine::Input::Device::Pad);
            }
            return;
        default:
            return;
    }
}

void SdlInput::refreshButtons(engine::Input& input) const {
    for (const Binding& b : kBindings) {
        input.setButton(b.button, keys_.count(b.keys[0]) != 0 || keys_.count(b.keys[1]) != 0);
    }
    for (const KeyBinding& k : kKeyBindings) {
        input.setKey(k.key, keys_.count(k.scancode) != 0);
    }
}

// A pad comes (opened), goes (with all it held), or changes one button or axis. Events of a
// pad that was not opened here (a test's made-up ones) still count under its id.
void SdlInput::handlePad(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index here, an instance id in every other pad event.
            if (SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                pads_[id].controller = controller;
            }
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                if (it->second.controller != nullptr) {
                    SDL_GameControllerClose(it->second.controller);
                }
                pads_.erase(it);
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN:
            pads_[e.cbutton.which].buttons.insert(e.cbutton.button);
            return;
        case SDL_CONTROLLERBUTTONUP:
            pads_[e.cbutton.which].buttons.erase(e.cbutton.button);
            return;
        default:
            padAxis(e.caxis);
            return;
    }
}

void SdlInput::padAxis(const SDL_ControllerAxisEvent& a) {
    Pad& pad = pads_[a.which];
    switch (a.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            pad.leftX = stick(a.value);
            return;
        case SDL_CONTROLLER_AXIS_LEFTY:
            pad.leftY = -stick(a.value);  // SDL's stick y points down
            return;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            pad.rightY = -stick(a.value);
            return;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            pad.leftTrigger = stick(a.value);
            return;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            pad.rightTrigger = stick(a.value);
            return;
        default:
            return;
    }
}

// The input's pad buttons: held while any pad holds them.
void SdlInput::refreshPads(engine::Input& input) const {
    const auto any = [this](auto held) {
        return std::any_of(pads_.begin(), pads_.end(),
                           [&](const auto& entry) { return held(entry.second); });
    };
    for (const PadName& n : kPadNames) {
        input.setPadButton(n.name,
                           any([&](const Pad& p) { return p.buttons.count(n.button) != 0; }));
    }
    input.setPadButton("LeftTrigger",
                       any([](const Pad& p) { return p.leftTrigger > kHalfTravel; }));
    input.setPadButton("RightTrigger",
                       any([](const Pad& p) { return p.rightTrigger > kHalfTravel; }));
    input.setPadButton("RightStickUp", any([](const Pad& p) { return p.rightY > kHalfTravel; }));
    input.setPadButton("RightStickDown", any([](const Pad& p) { return p.rightY < -kHalfTravel; }));
}

void SdlInput::writeAxes(engine::Input& input) const {
    auto held = [&](SDL_Scancode a, SDL_Scancode b) {
        return keys_.count(a) != 0 || keys_.count(b) != 0;
    };
    const float keyX = (held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) ? 1.0f : 0.0f) -
                       (held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT) ? 1.0f : 0.0f);
    const float keyY = (held(SDL_SCANCODE_W, SDL_SCANCODE_UP) ? 1.0f : 0.0f) -
                       (held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN) ? 1.0f : 0.0f);
    float padX = 0.0f;
    float padY = 0.0f;
    for (const auto& [id, pad] : pads_) {
        padX += pad.leftX;
        padY += pad.leftY;
    }
    input.setAxis("Horizontal", std::clamp(keyX + padX, -1.0f, 1.0f));
    input.setAxis("Vertical", std::clamp(keyY + padY, -1.0f, 1.0f));
}

}  // namespace app
