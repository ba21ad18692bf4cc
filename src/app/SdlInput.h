#pragma once
// Turns SDL's keyboard, game-pad, mouse and touch events into the game's input state.
//
// Keyboard: WASD or arrows move; Space shoots; C or Left Ctrl crouches; Q or Tab cycles
// the weapon; V calls the guards; Left Shift walks; Escape or P pauses; G switches run and
// walk; the other keys of Input::kKeys press their on-screen buttons. Game pad: left stick
// moves; A shoots, B crouches, Y cycles, X calls, Start and Back pause. Mouse: the mouse
// pointer. Touch: each finger a pointer of its own, numbered from 1 in the order they come
// down (a number is free again once its finger is up). Each event also tells the input
// which device is in use (keyboardInUse).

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

    std::set<SDL_Scancode> keys_;
    std::set<int> padButtons_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    float padX_ = 0.0f;
    float padY_ = 0.0f;
    bool mouseDown_ = false;
    engine::Vec2 windowSize_{0.0f};
    // The input's finger number of each finger on the screen, by device and SDL's id.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
};

}  // namespace app
