#pragma once
// The input state the game reads. Sources (the SDL platform layer, an input script) write
// it at the start of a frame; the game reads it during the frame.

#include <array>
#include <map>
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

/// One pointer: the mouse, or a finger on a touch screen from the moment it goes down to
/// the frame after it comes up.
struct PointerState {
    Vec2 position{0.0f};  ///< window pixels, origin top left
    ButtonState button;   ///< the mouse's primary button, or the finger on the screen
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
    // The last eight have no key of the keyboard: the pad presses them (kPadBindings), and
    // so may a script. "NextMember" chooses the next member of the squad; "ZoomIn" and
    // "ZoomOut" move the zoom slider while held; the others press the platform switch's
    // and the laser panel's buttons while those show.
    static constexpr std::array<std::string_view, 24> kKeys{
        "LeftShift",   "Escape",      "F3",        "1",          "2",          "3",
        "4",           "E",           "R",         "F",          "T",          "CameraLeft",
        "CameraRight", "Pause",       "RunWalk",   "DangerView", "NextMember", "SwitchOn",
        "SwitchOff",   "SwitchStart", "SwitchEnd", "CloseGate",  "ZoomIn",     "ZoomOut"};
    static constexpr std::array<std::string_view, 2> kScreenButtons{"A", "B"};
    /// A game pad's buttons, as the SDL layer and a script's "pad" lines name them. The
    /// triggers and the right stick's up and down count as held past half their travel.
    static constexpr std::array<std::string_view, 18> kPadButtons{"A",
                                                                  "B",
                                                                  "X",
                                                                  "Y",
                                                                  "Back",
                                                                  "Start",
                                                                  "LeftShoulder",
                                                                  "RightShoulder",
                                                                  "LeftTrigger",
                                                                  "RightTrigger",
                                                                  "LeftStickClick",
                                                                  "RightStickClick",
                                                                  "DPadUp",
                                                                  "DPadDown",
                                                                  "DPadLeft",
                                                                  "DPadRight",
                                                                  "RightStickUp",
                                                                  "RightStickDown"};

    /// What a pad button does in play: it presses an input button or key, as the keyboard
    /// does. The left stick moves (the axes) and is not listed.
    struct PadBinding {
        std::string_view pad;     ///< of kPadButtons
        std::string_view target;  ///< of kButtons or kKeys
    };
    /// The pad's one table. A key of a UI button's shortcut presses that button only while
    /// it shows, so the d-pad serves whichever context group shows (at most one of the
    /// gunpoint, platform switch and laser panel groups does), and the right trigger the
    /// climb. A focused panel takes A, B and the d-pad for itself (claimPadButton).
    static constexpr std::array<PadBinding, 22> kPadBindings{{
        {"A", "Shoot"},
        {"B", "Crouch"},
        {"X", "CallGuards"},
        {"Y", "Next"},
        {"Start", "Pause"},
        {"Back", "Escape"},
        {"LeftShoulder", "CameraLeft"},
        {"RightShoulder", "CameraRight"},
        {"LeftTrigger", "NextMember"},
        {"RightTrigger", "E"},  // Climb
        {"LeftStickClick", "RunWalk"},
        {"RightStickClick", "DangerView"},
        {"DPadUp", "R"},  // a guard held at gunpoint: Stop/go, Left, Right
        {"DPadLeft", "F"},
        {"DPadRight", "T"},
        {"DPadUp", "SwitchOn"},  // the platform switch: On, Off, To start, To end
        {"DPadDown", "SwitchOff"},
        {"DPadLeft", "SwitchStart"},
        {"DPadRight", "SwitchEnd"},
        {"DPadUp", "CloseGate"},  // the laser panel
        {"RightStickUp", "ZoomIn"},
        {"RightStickDown", "ZoomOut"},
    }};

    /// The device the player uses now: the keyboard (and mouse), a touch screen or a pad.
    enum class Device { Keyboard, Touch, Pad };

    // Reading ------------------------------------------------------------------------------

    bool hasAxis(std::string_view name) const { return indexOf(kAxes, name) >= 0; }
    bool hasButton(std::string_view name) const { return indexOf(kButtons, name) >= 0; }
    /// Raw axis value in -1..1; 0 for an unknown name.
    float getAxisRaw(std::string_view name) const;
    /// Button held / pressed this frame / released this frame, by its sources or a pad
    /// button bound to it; false for an unknown name.
    bool getButton(std::string_view name) const { return merged(name, button(name)).held; }
    bool getButtonDown(std::string_view name) const { return merged(name, button(name)).pressed; }
    bool getButtonUp(std::string_view name) const { return merged(name, button(name)).released; }
    bool leftShift() const { return keys_[0].held; }
    bool getKey(std::string_view name) const { return merged(name, key(name)).held; }
    /// The key went down this frame (or a pad button bound to it); false for an unknown name.
    bool getKeyDown(std::string_view name) const { return merged(name, key(name)).pressed; }
    /// Some key went down this frame, or a pad button bound to a key.
    bool anyKeyDown() const;
    /// A button or key as its sources wrote it, without the pad's bindings: what a
    /// recording keeps, since the replay binds the pad's own lines again.
    const ButtonState& rawButton(std::string_view name) const { return button(name); }
    const ButtonState& rawKey(std::string_view name) const { return key(name); }

    /// A pad button, held on any pad; nothing for an unknown name.
    const ButtonState& padButton(std::string_view name) const;
    /// For this frame the pad button works the UI alone: the buttons and keys it is bound
    /// to do not see it. Cleared by beginFrame.
    void claimPadButton(std::string_view name);

    // Pointers. Each finger is a pointer of its own, from the frame it goes down to the
    // frame after it comes up, so a thumb on the joystick and another on a button never
    // mix. The mouse is pointer kMousePointer; fingers are 1 to kMaxFingers.

    static constexpr int kMousePointer = 0;
    static constexpr int kMaxFingers = 10;

    /// Every pointer that has reported where it is, by id: the mouse once it has, and
    /// each finger that is down or came up this frame.
    const std::map<int, PointerState>& pointers() const { return pointers_; }
    /// The pointer of `id`; a free one at (0, 0) for an id no pointer has now.
    const PointerState& pointer(int id) const;

    // The pointer last written (the mouse when no finger touched the screen), for code
    // that follows one pointer: hover, map taps, the screen-edge scroll.

    /// Its position in window pixels, origin top left.
    Vec2 pointerPosition() const { return latest_.position; }
    /// A pointer (mouse or touch) has reported where it is. Until then the position means
    /// nothing: the UI is hovered by no pointer, so edge areas do not think it rests on them.
    bool pointerKnown() const { return latestKnown_; }
    bool pointerHeld() const { return latest_.button.held; }
    /// Its primary button (or its finger) went down this frame.
    bool pointerPressed() const { return latest_.button.pressed; }
    /// The id of the pointer last written.
    int latestPointer() const { return latestId_; }

    /// Mouse-wheel notches turned this frame: positive away from the player (scrolling up),
    /// fractions from a smooth wheel or touchpad; 0 when it rested.
    float wheel() const { return wheel_; }

    /// The keyboard (and mouse) is what the player uses now: true at start and after a key
    /// or the mouse, false after a touch or the game pad. The UI shows key caps meanwhile.
    bool keyboardInUse() const { return device_ == Device::Keyboard; }
    /// The game pad is what the player uses now: a focused panel shows its focus ring.
    bool padInUse() const { return device_ == Device::Pad; }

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
    /// The mouse at `position`, its primary button down or not.
    void setPointer(Vec2 position, bool down) { setPointer(kMousePointer, position, down); }
    /// Pointer `id` (kMousePointer or a finger 1 to kMaxFingers) at `position`; false,
    /// changing nothing, for another id. A finger that comes up is forgotten at the next
    /// beginFrame, after the frame that saw it come up.
    bool setPointer(int id, Vec2 position, bool down);
    /// Adds notches to this frame's wheel (see wheel()); beginFrame clears them.
    void addWheel(float notches) { wheel_ += notches; }
    /// The input sources say which device was used last (see keyboardInUse).
    void setDeviceInUse(Device device) { device_ = device; }
    /// The keyboard, or else a touch.
    void setKeyboardInUse(bool inUse) { device_ = inUse ? Device::Keyboard : Device::Touch; }
    bool setPadButton(std::string_view name, bool down);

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
    // The control of `name` among `names` goes down or up; false for a name not there.
    template <size_t N>
    static bool setNamed(const std::array<std::string_view, N>& names,
                         std::array<ButtonState, N>& states, std::string_view name, bool down) {
        const int i = indexOf(names, name);
        if (i >= 0) {
            states[static_cast<size_t>(i)].set(down);
        }
        return i >= 0;
    }
    const ButtonState& button(std::string_view name) const;
    const ButtonState& key(std::string_view name) const;
    // `own` with the unclaimed pad buttons bound to `name` as one control: held while
    // either is, pressed when the first goes down, released when the last comes up.
    ButtonState merged(std::string_view name, const ButtonState& own) const;

    std::array<float, kAxes.size()> axes_{};
    std::array<ButtonState, kButtons.size()> buttons_{};
    std::array<ButtonState, kKeys.size()> keys_{};
    std::array<ButtonState, kScreenButtons.size()> screenButtons_{};
    Vec2 joystick_{0.0f};
    std::map<int, PointerState> pointers_;
    // A copy of the pointer last written, kept when a finger that came up is forgotten.
    PointerState latest_;
    int latestId_ = kMousePointer;
    bool latestKnown_ = false;
    std::array<ButtonState, kPadButtons.size()> padButtons_{};
    std::array<bool, kPadButtons.size()> claimed_{};
    Device device_ = Device::Keyboard;
    float wheel_ = 0.0f;
    std::vector<UiAction> uiActions_;
    std::vector<UiAction> missedUiActions_;
};

}  // namespace engine
