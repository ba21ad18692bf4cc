// The SDL layer's events as the game's input: the pause and run/walk keys, and which
// device is in use, which decides whether the buttons show their key caps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SdlInput.h"

namespace {

// Fills in just the event type and the physical key. Bindings are therefore matched here by
// scancode, not by the keycode of a layout.
SDL_Event key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event padButton(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// The value runs to 32767 at full tilt, so the 3000 used below is about 9 % of the way and 30000
// about 92 %, one on each side of the dead zone.
SDL_Event stick(Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = value;
    return e;
}

// Motion and button events are separate members of the SDL union, so the mouse id is written
// through the one that `type` selects. The id SDL_TOUCH_MOUSEID marks a mouse event that SDL
// derived from a touch.
SDL_Event mouse(Uint32 type, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

SDL_Event finger(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(SdlInput, PauseAndRunWalkKeysAndTheDeviceInUse) {
    struct Step {
        const char* what;
        SDL_Event event;
        bool keyboardAfter;
    };
    // The rows share one input state, so their order matters. A row that must change nothing
    // follows one that left the opposite of what a wrong reading would give: the made-up mouse
    // comes after a touch (false), the resting stick after P (true).
    const std::vector<Step> steps{
        {"a touch", finger(SDL_FINGERDOWN), false},
        {"the mouse SDL makes up from that touch", mouse(SDL_MOUSEMOTION, SDL_TOUCH_MOUSEID),
         false},
        {"its made-up click", mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID), false},
        {"a real mouse moving", mouse(SDL_MOUSEMOTION, 0), true},
        {"the pad's Start", padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
         false},
        {"P", key(SDL_KEYDOWN, SDL_SCANCODE_P), true},
        {"a stick resting in its dead zone", stick(3000), true},
        {"a stick pushed", stick(30000), false},
        {"a mouse click", mouse(SDL_MOUSEBUTTONDOWN, 0), true},
        {"a finger moving", finger(SDL_FINGERMOTION), false},
        {"Caps Lock", key(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK), true},
    };
    app::SdlInput sdl;
    engine::Input input;
    for (const Step& s : steps) {
        sdl.handle(s.event, input);
        EXPECT_EQ(input.keyboardInUse(), s.keyboardAfter) << "after " << s.what;
    }
    // Start, P and Caps Lock were each pressed and are still held.
    EXPECT_TRUE(input.getKey("Pause"));
    EXPECT_TRUE(input.getKey("RunWalk"));
    EXPECT_FALSE(input.getKey("DangerView"));
    sdl.handle(key(SDL_KEYDOWN, SDL_SCANCODE_G), input);
    EXPECT_TRUE(input.getKey("DangerView"));
    sdl.handle(key(SDL_KEYUP, SDL_SCANCODE_P), input);
    EXPECT_TRUE(input.getKey("Pause")) << "the pad's Start still holds it";
    // P went up just before, so Start is the last holder of Pause and letting it go releases the
    // key.
    sdl.handle(padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START), input);
    EXPECT_FALSE(input.getKey("Pause"));
    // Escape stays a key of its own, and the pad's Back presses it.
    input.beginFrame();
    sdl.handle(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK), input);
    EXPECT_TRUE(input.getKeyDown("Escape"));
    EXPECT_FALSE(input.getKeyDown("Pause"));
}

}  // namespace
