// The SDL layer's events as the game's input: the pause and run/walk keys, and which
// device is in use, which decides whether the buttons show their key caps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SdlInput.h"

namespace {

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

SDL_Event stick(Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = value;
    return e;
}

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
    sdl.handle(padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START), input);
    EXPECT_FALSE(input.getKey("Pause"));
    // Escape stays a key of its own, and the pad's Back presses it.
    input.beginFrame();
    sdl.handle(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK), input);
    EXPECT_TRUE(input.getKeyDown("Escape"));
    EXPECT_FALSE(input.getKeyDown("Pause"));
}

SDL_Event touch(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL's fingers (ids of its own, places 0..1 across the window) become the input's fingers
// 1, 2, ... in the order they come down, in window pixels; a number is free again once its
// finger is up. The mouse SDL moves after a finger stays where the real mouse left it.
TEST(SdlInput, EachFingerIsAPointerOfItsOwnNumberedAsItCameDown) {
    app::SdlInput sdl;
    sdl.setWindowSize({1000.0f, 500.0f});
    engine::Input input;
    SDL_Event realMouse = mouse(SDL_MOUSEMOTION, 0);
    realMouse.motion.x = 7;
    realMouse.motion.y = 9;
    sdl.handle(realMouse, input);
    sdl.handle(touch(SDL_FINGERDOWN, 901, 0.1f, 0.8f), input);
    sdl.handle(touch(SDL_FINGERDOWN, 55, 0.9f, 0.8f), input);
    sdl.handle(touch(SDL_FINGERMOTION, 901, 0.2f, 0.7f), input);
    SDL_Event madeUp = mouse(SDL_MOUSEMOTION, SDL_TOUCH_MOUSEID);
    madeUp.motion.x = 200;
    madeUp.motion.y = 350;
    sdl.handle(madeUp, input);
    EXPECT_EQ(input.pointer(1).position, engine::Vec2(200.0f, 350.0f));
    EXPECT_TRUE(input.pointer(1).button.held);
    EXPECT_EQ(input.pointer(2).position, engine::Vec2(900.0f, 400.0f));
    EXPECT_EQ(input.pointer(engine::Input::kMousePointer).position, engine::Vec2(7.0f, 9.0f));

    sdl.handle(touch(SDL_FINGERUP, 901, 0.2f, 0.7f), input);
    EXPECT_FALSE(input.pointer(1).button.held);
    EXPECT_TRUE(input.pointer(2).button.held) << "the other finger is still down";
    input.beginFrame();
    sdl.handle(touch(SDL_FINGERDOWN, 3, 0.5f, 0.5f), input);
    EXPECT_EQ(input.pointer(1).position, engine::Vec2(500.0f, 250.0f)) << "1 was free again";
    EXPECT_TRUE(input.pointer(1).button.pressed);
    sdl.handle(touch(SDL_FINGERMOTION, 77, 0.5f, 0.5f), input);
    EXPECT_EQ(input.pointers().count(3), 0u) << "a finger never seen coming down is left out";
}

}  // namespace
