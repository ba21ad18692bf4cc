#pragma once
// The input state the game reads. Sources (the SDL platform layer, an input script) write
// it at the start of a frame; the game reads it during the frame.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

/// A held control with edges: `pressed` and `released` are true only in the frame in which
/// the control went down or up.
struct ButtonState {
    bool held = false;
    bool pressed = false;
    bool released = false;
    void set(bool down);
};

/// A press of a UI element requested from outside the GUI (a script line, a recorded click).
struct UiAction {
    std::string path;
    bool isSlider = false;
    float value = 0.0f;
    int scriptLine = 0;     ///< the script line that asked for it; 0 for none
    bool optional = false;  ///< naming no element is no error (a random play's press)
};

class Input {
public:
    static constexpr std::array<std::string_view, 2> kAxes{"Horizontal", "Vertical"};
    static constexpr std::array<std::string_view, 4> kButtons{"Crouch", "Next", "CallGuards",
                                                              "Shoot"};
    // "Pause" and "Escape" both pause a level; "RunWalk" switches the panel's run/walk;
    // "DangerView" shows or hides what the guards can see and hear.
    static constexpr std::array<std::string_view, 16> kKeys{
        "LeftShift", "Escape", "F3", "1",          "2",           "3",     "4",       "E",
        "R",         "F",      "T",  "CameraLeft", "CameraRight", "Pause", "RunWalk", "DangerView"};
    static constexpr std::array<std::string_view, 2> kScreenButtons{"A", "B"};

    // Reading ------------------------------------------------------------------------------

    bool hasAxis(std::string_view name) const { return indexOf(kAxes, name) >= 0; }
    bool hasButton(std::string_view name) const { return indexOf(kButtons, name) >= 0; }
    /// Raw axis value in -1..1; 0 for an unknown name.
    float getAxisRaw(std::string_view name) const;
    /// Button held / pressed this frame / released this frame; false for an unknown name.
    bool getButton(std::string_view name) const { return button(name).held; }
    bool getButtonDown(std::string_view name) const { return button(name).pressed; }
    bool getButtonUp(std::string_view name) const { return button(name).released; }
    bool leftShift() const { return keys_[0].held; }
    bool getKey(std::string_view name) const;
    /// The key went down this frame; false for an unknown name.
    bool getKeyDown(std::string_view name) const;
    /// Some key went down this frame.
    bool anyKeyDown() const;

    /// Pointer position in window pixels, origin top left.
    Vec2 pointerPosition() const { return pointerPosition_; }
    /// A pointer (mouse or touch) has reported where it is. Until then the position means
    /// nothing: the UI is hovered by no pointer, so edge areas do not think it rests on them.
    bool pointerKnown() const { return pointerKnown_; }
    bool pointerHeld() const { return pointer_.held; }
    /// The primary button (or a touch) went down this frame.
    bool pointerPressed() const { return pointer_.pressed; }

    /// Mouse-wheel notches turned this frame: positive away from the player (scrolling up),
    /// fractions from a smooth wheel or touchpad; 0 when it rested.
    float wheel() const { return wheel_; }

    /// The keyboard (and mouse) is what the player uses now: true at start and after a key
    /// or the mouse, false after a touch or the game pad. The UI shows key caps meanwhile.
    bool keyboardInUse() const { return keyboardInUse_; }

    /// On-screen joystick, each axis in -1..1.
    Vec2 joystick() const { return joystick_; }
    const ButtonState& screenButton(std::string_view name) const;

    // Writing (input sources) --------------------------------------------------------------

    /// Forgets last frame's edges; the frame loop calls it before the sources write.
    void beginFrame();
    /// Each returns false for a name it does not know.
    bool setAxis(std::string_view name, float value);
    bool setButton(std::string_view name, bool down);
    bool setKey(std::string_view name, bool down);
    bool setScreenButton(std::string_view name, bool down);
    void setJoystick(Vec2 value);
    void setPointer(Vec2 position, bool down);
    /// Adds notches to this frame's wheel (see wheel()); beginFrame clears them.
    void addWheel(float notches) { wheel_ += notches; }
    /// The input sources say which device was used last (see keyboardInUse).
    void setKeyboardInUse(bool inUse) { keyboardInUse_ = inUse; }

    /// The button that a primary pointer press on no UI element taps (the level's fire on
    /// a click in the world); empty for none. The frame's UI pointer step applies it.
    std::string worldPressButton;

    void queueUiAction(UiAction action) { uiActions_.push_back(std::move(action)); }
    /// The UI actions queued since the last call, in order; the GUI pass takes them.
    std::vector<UiAction> takeUiActions();
    /// The GUI pass keeps here each action that is not optional and names no element of
    /// its kind (no button, no slider at its path), for whoever asked for it to tell.
    void noteMissedUiAction(UiAction action) { missedUiActions_.push_back(std::move(action)); }
    /// The missed UI actions since the last call, in order.
    std::vector<UiAction> takeMissedUiActions();

private:
    template <size_t N>
    static int indexOf(const std::array<std::string_view, N>& names, std::string_view name) {
        for (size_t i = 0; i < N; ++i) {
            if (names[i] == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    const ButtonState& button(std::string_view name) const;

    std::array<float, kAxes.size()> axes_{};
    std::array<ButtonState, kButtons.size()> buttons_{};
    std::array<ButtonState, kKeys.size()> keys_{};
    std::array<ButtonState, kScreenButtons.size()> screenButtons_{};
    Vec2 joystick_{0.0f};
    Vec2 pointerPosition_{0.0f};
    bool pointerKnown_ = false;
    ButtonState pointer_;
    float wheel_ = 0.0f;
    bool keyboardInUse_ = true;
    std::vector<UiAction> uiActions_;
    std::vector<UiAction> missedUiActions_;
};

}  // namespace engine
