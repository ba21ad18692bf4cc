#pragma once
// Turns SDL's keyboard, game-pad, mouse and touch events into the game's input state.
//
// Keyboard: WASD or arrows move; Space shoots; C or Left Ctrl crouches; Q or Tab cycles
// the weapon; V calls the guards; Left Shift walks; Escape or P pauses; G switches run and
// walk; the other keys of Input::kKeys press their on-screen buttons. Game pads: their
// buttons as Input::kPadButtons, which the input binds to the game's (Input::kPadBindings),
// and the left stick moves. Each pad keeps its own state by its instance id, so a second
// pad's release or removal leaves what the first holds. Mouse: the mouse pointer. Touch:
// each finger a pointer of its own, numbered from 1 in the order they come down (a number
// is free again once its finger is up). Each event also tells the input which device is
// in use (keyboardInUse, padInUse).

#include <SDL.h>

#include <map>
#include <set>
#include <utility>

#include "engine/Input.h"

namespace app {

class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Applies one event.
    void handle(const SDL_Event& event, engine::Input& input);
    /// The window's size in pixels, which turns a finger's place on the screen (0..1 each
    /// way) into window pixels; the loop sets it before it hands over the frame's events.
    void setWindowSize(engine::Vec2 size) { windowSize_ = size; }
    /// Writes the axes from what is held now; call after the frame's events.
    void writeAxes(engine::Input& input) const;

private:
    static void noteDevice(const SDL_Event& event, engine::Input& input);
    void refreshButtons(engine::Input& input) const;
    void handleFinger(const SDL_TouchFingerEvent& finger, engine::Input& input);

    // What one pad holds: its buttons (SDL's), and its sticks and triggers past their
    // dead zones.
    struct Pad {
        SDL_GameController* controller = nullptr;  ///< null for a pad never opened here
        std::set<int> buttons;
        float leftX = 0.0f;
        float leftY = 0.0f;  ///< up is +1
        float rightY = 0.0f;
        float leftTrigger = 0.0f;
        float rightTrigger = 0.0f;
    };
    void handlePad(const SDL_Event& event);
    void padAxis(const SDL_ControllerAxisEvent& axis);
    void refreshPads(engine::Input& input) const;

    std::set<SDL_Scancode> keys_;
    std::map<SDL_JoystickID, Pad> pads_;
    bool mouseDown_ = false;
    engine::Vec2 windowSize_{0.0f};
    // The input's finger number of each finger on the screen, by device and SDL's id.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
};

}  // namespace app
