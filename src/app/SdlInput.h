#pragma once
// Turns SDL's keyboard, game-pad, mouse and touch events into the game's input state.
//
// Keyboard: WASD or arrows move; Space shoots; C or Left Ctrl crouches; Q or Tab cycles
// the weapon; V calls the guards; Left Shift walks; Escape or P pauses; G switches run and
// walk; the other keys of Input::kKeys press their on-screen buttons. Game pad: left stick
// moves; A shoots, B crouches, Y cycles, X calls, Start and Back pause. Mouse or touch: the
// pointer. Each event also tells the input which device is in use (keyboardInUse).

#include <SDL.h>

#include <map>
#include <set>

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
    /// Writes the axes from what is held now; call after the frame's events.
    void writeAxes(engine::Input& input) const;

private:
    static void noteDevice(const SDL_Event& event, engine::Input& input);
    void refreshButtons(engine::Input& input) const;

    std::set<SDL_Scancode> keys_;
    std::set<int> padButtons_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    float padX_ = 0.0f;
    float padY_ = 0.0f;
    bool mouseDown_ = false;
};

}  // namespace app
