#include "app/SdlInput.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {
namespace {

struct Binding {
    const char* button;
    std::array<SDL_Scancode, 2> keys;
    SDL_GameControllerButton pad;
};

const std::array<Binding, 4> kBindings{{
    {"Shoot", {SDL_SCANCODE_SPACE, SDL_SCANCODE_SPACE}, SDL_CONTROLLER_BUTTON_A},
    {"Crouch", {SDL_SCANCODE_C, SDL_SCANCODE_LCTRL}, SDL_CONTROLLER_BUTTON_B},
    {"Next", {SDL_SCANCODE_Q, SDL_SCANCODE_TAB}, SDL_CONTROLLER_BUTTON_Y},
    {"CallGuards", {SDL_SCANCODE_V, SDL_SCANCODE_V}, SDL_CONTROLLER_BUTTON_X},
}};

struct KeyBinding {
    const char* key;
    SDL_Scancode scancode;
    SDL_GameControllerButton pad;
};

// Keys of the engine's input: on-screen buttons take them as shortcuts.
const std::array<KeyBinding, 16> kKeyBindings{{
    {"LeftShift", SDL_SCANCODE_LSHIFT, SDL_CONTROLLER_BUTTON_INVALID},
    {"Escape", SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_BACK},
    {"F3", SDL_SCANCODE_F3, SDL_CONTROLLER_BUTTON_INVALID},
    {"1", SDL_SCANCODE_1, SDL_CONTROLLER_BUTTON_INVALID},
    {"2", SDL_SCANCODE_2, SDL_CONTROLLER_BUTTON_INVALID},
    {"3", SDL_SCANCODE_3, SDL_CONTROLLER_BUTTON_INVALID},
    {"4", SDL_SCANCODE_4, SDL_CONTROLLER_BUTTON_INVALID},
    {"E", SDL_SCANCODE_E, SDL_CONTROLLER_BUTTON_INVALID},
    {"R", SDL_SCANCODE_R, SDL_CONTROLLER_BUTTON_INVALID},
    {"F", SDL_SCANCODE_F, SDL_CONTROLLER_BUTTON_INVALID},
    {"T", SDL_SCANCODE_T, SDL_CONTROLLER_BUTTON_INVALID},
    {"CameraLeft", SDL_SCANCODE_Z, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"CameraRight", SDL_SCANCODE_X, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"Pause", SDL_SCANCODE_P, SDL_CONTROLLER_BUTTON_START},
    {"RunWalk", SDL_SCANCODE_CAPSLOCK, SDL_CONTROLLER_BUTTON_INVALID},
    {"DangerView", SDL_SCANCODE_G, SDL_CONTROLLER_BUTTON_INVALID},
}};

constexpr float kStickDeadZone = 0.2f;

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
        SDL_GameControllerClose(pad);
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
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            }
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            padX_ = padY_ = 0.0f;
            return;
        case SDL_CONTROLLERBUTTONDOWN:
            padButtons_.insert(e.cbutton.button);
            break;
        case SDL_CONTROLLERBUTTONUP:
            padButtons_.erase(e.cbutton.button);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                padX_ = stick(e.caxis.value);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                padY_ = -stick(e.caxis.value);  // SDL's stick y points down
            }
            return;
        case SDL_MOUSEMOTION:
            input.setPointer({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                             mouseDown_);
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
        case SDL_FINGERMOTION: {
            int w = 0;
            int h = 0;
            if (SDL_Window* win = SDL_GetMouseFocus()) {
                SDL_GetWindowSize(win, &w, &h);
            }
            mouseDown_ = e.type != SDL_FINGERUP;
            input.setPointer(
                {e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)},
                mouseDown_);
            return;
        }
        default:
            return;
    }
    refreshButtons(input);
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
        case SDL_CONTROLLERBUTTONDOWN:
            input.setKeyboardInUse(false);
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (stick(e.caxis.value) != 0.0f) {
                input.setKeyboardInUse(false);
            }
            return;
        default:
            return;
    }
}

void SdlInput::refreshButtons(engine::Input& input) const {
    for (const Binding& b : kBindings) {
        const bool held = keys_.count(b.keys[0]) != 0 || keys_.count(b.keys[1]) != 0 ||
                          padButtons_.count(b.pad) != 0;
        input.setButton(b.button, held);
    }
    for (const KeyBinding& k : kKeyBindings) {
        input.setKey(k.key, keys_.count(k.scancode) != 0 || padButtons_.count(k.pad) != 0);
    }
}

void SdlInput::writeAxes(engine::Input& input) const {
    auto held = [&](SDL_Scancode a, SDL_Scancode b) {
        return keys_.count(a) != 0 || keys_.count(b) != 0;
    };
    const float keyX = (held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) ? 1.0f : 0.0f) -
                       (held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT) ? 1.0f : 0.0f);
    const float keyY = (held(SDL_SCANCODE_W, SDL_SCANCODE_UP) ? 1.0f : 0.0f) -
                       (held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN) ? 1.0f : 0.0f);
    input.setAxis("Horizontal", std::clamp(keyX + padX_, -1.0f, 1.0f));
    input.setAxis("Vertical", std::clamp(keyY + padY_, -1.0f, 1.0f));
}

}  // namespace app
