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

// Two pads made by SDL's virtual joystick driver, so no device is needed: SDL's own events
// for them, handed over as the window's loop does. Each keeps its own state: the second
// pad's release or removal leaves what the first holds.
TEST(SdlInput, SeveralPadsEachKeepTheirOwnStateThroughSdlsEvents) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    app::SdlInput sdl;
    engine::Input input;
    const auto pump = [&] {
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        for (SDL_Event e; SDL_PollEvent(&e) != 0;) {
            sdl.handle(e, input);
        }
        sdl.writeAxes(input);
    };
    const int first = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    const int second = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(first, 0) << SDL_GetError();
    ASSERT_GE(second, 0) << SDL_GetError();
    pump();  // the pads arrive and are opened
    SDL_Joystick* one = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(first));
    SDL_Joystick* two = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(second));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);

    input.beginFrame();
    SDL_JoystickSetVirtualButton(one, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(two, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(one, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // A virtual trigger's axis runs -32768 (let go) to 32767 (pulled all the way).
    SDL_JoystickSetVirtualAxis(one, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualAxis(two, SDL_CONTROLLER_AXIS_RIGHTY, -30000);  // up
    pump();
    EXPECT_TRUE(input.padInUse());
    EXPECT_TRUE(input.padButton("A").pressed);
    EXPECT_TRUE(input.getButtonDown("Shoot")) << "A is bound to the fire button";
    EXPECT_TRUE(input.padButton("RightTrigger").held);
    EXPECT_TRUE(input.padButton("RightStickUp").held);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 1.0f);

    input.beginFrame();
    SDL_JoystickSetVirtualButton(two, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualAxis(one, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -20000);  // under half
    pump();
    EXPECT_TRUE(input.padButton("A").held) << "the first pad still holds A";
    EXPECT_FALSE(input.padButton("RightTrigger").held);

    input.beginFrame();
    ASSERT_EQ(SDL_JoystickDetachVirtual(second), 0) << SDL_GetError();
    pump();
    EXPECT_TRUE(input.padButton("A").held) << "the second pad gone, the first's A stays";
    EXPECT_FALSE(input.padButton("RightStickUp").held) << "what the second held went with it";
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 1.0f) << "and the first's stick stays";
    SDL_JoystickDetachVirtual(0);
    pump();
    EXPECT_FALSE(input.padButton("A").held);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 0.0f);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

}  // namespace
