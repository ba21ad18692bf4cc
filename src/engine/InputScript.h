#pragma once
// Scripted input: JSON Lines, one event per line, each applied at the start of its frame.
//
//   {"frame": 0, "axis": "Horizontal", "value": 0.5}     held until changed
//   {"frame": 3, "button": "Shoot", "down": true}
//   {"frame": 3, "key": "LeftShift", "down": true}
//   {"frame": 4, "joystick": [0.2, -1]}
//   {"frame": 5, "screenButton": "A", "down": true}
//   {"frame": 5, "pad": "DPadDown", "down": true}          a game pad's button
//   {"frame": 6, "pointer": [640, 360], "down": true}     the mouse
//   {"frame": 6, "pointer": [200, 560], "down": true, "finger": 1}   a finger of its own
//   {"frame": 7, "ui": "MainMenu/Level 0"}               press in that frame's GUI pass
//   {"frame": 7, "slider": "Level/CameraPanel/Zoom", "value": 0.3}
//   {"frame": 7, "ui": "Level/Pause", "optional": true}    may find no button there
//   {"frame": 8, "dt": 0.016}                             that frame's delta
//   {"frame": 0, "window": [1280, 720]}                   the window's size from then on
//   {"frame": 9, "wheel": 1}                              mouse-wheel notches that frame
//   {"seed": 42}                                          the run's seed
//   {"textSize": 1}                                       the text size it was recorded with
//
// A "ui" or "slider" line names an element that must be there in its frame: one that
// finds no button (no slider) at its path is an error of the run that plays it, with the
// line's number, unless the line says "optional": true.
//
// Blank lines and lines starting with '#' are skipped. The same format is what a recorded
// run writes, so a recording replays as a script.
//
// Every number is checked before it is converted: frames are whole, 0 to 2^53 - 1; axis
// values and joystick components -1..1; pointer coordinates within kMaxPointerPixels of
// the window's corner; fingers whole, 1 to Input::kMaxFingers; window sides whole, 1 to
// kMaxWindowSide; wheel notches within kMaxWheelNotches either way; "dt" more than 0 and at
// most 1; slider values any a float holds (the slider clamps them); the seed a whole number
// 0 to 2^64 - 1.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/RunFile.h"

namespace engine {

/// The largest window width or height a script may give, in pixels.
inline constexpr int kMaxWindowSide = 16384;
/// The farthest a scripted pointer may be from the window's corner along either axis, in
/// pixels: far past any window, yet where a float still holds fractions of a pixel.
inline constexpr double kMaxPointerPixels = 1e6;
/// The most mouse-wheel notches one line may turn either way: more than any wheel turns in
/// a frame.
inline constexpr float kMaxWheelNotches = 1000.0f;
/// The largest input script or recording read, in bytes; a larger file is refused unread.
inline constexpr std::size_t kMaxInputScriptBytes = std::size_t{64} * 1024 * 1024;
/// The most JSON values one line may hold, every object, array, number, string, true, false
/// and null counted. An event line holds at most seven; a line with more is refused before
/// anything of it is built, so a deep nesting or a long array in one line costs no memory.
inline constexpr int kMaxInputLineValues = 64;

struct InputEvent {
    enum class Kind {
        Axis,
        Button,
        Key,
        Joystick,
        ScreenButton,
        Pointer,
        Ui,
        Slider,
        Dt,
        Window,
        Pad,
        Wheel
    };
    std::int64_t frame = 0;
    Kind kind = Kind::Axis;
    std::string name;    ///< axis, button, key, screen button, pad button, or UI path
    float value = 0.0f;  ///< axis or slider value, or wheel notches
    bool down = false;
    Vec2 point{0.0f};  ///< joystick value, pointer position, or window width and height
    int finger = Input::kMousePointer;  ///< a pointer line's finger; the mouse without one
    double dt = 0.0;
    /// A "ui" or "slider" line that may name nothing there: logged, not an error.
    bool optional = false;
    int line = 0;  ///< the script line it was read from (1 for the first); 0 when made
};

struct InputScript {
    std::optional<std::uint64_t> seed;
    /// The text size the run was recorded with (0 to 2), which its replay lays out with.
    std::optional<int> textSize;
    std::vector<InputEvent> events;  ///< ordered by frame, file order within a frame
};

/// Parses a whole script. On a malformed line, returns nullopt and sets `error` to
/// "line N: what is wrong" (a line of more than kMaxInputLineValues values: "line N: more
/// than 64 values in one line").
std::optional<InputScript> parseInputScript(std::string_view text, std::string& error);

/// One event as a script line (no newline).
std::string formatInputEvent(const InputEvent& event);

/// Plays a parsed script into an Input, frame by frame.
class ScriptedInput {
public:
    explicit ScriptedInput(InputScript script);
    const InputScript& script() const { return script_; }
    /// The delta a "dt" event sets for `frame`, if any.
    std::optional<double> deltaFor(std::int64_t frame) const;
    /// The window size the script gives for `frame`: its last "window" line at or before
    /// it, if any. Pointer positions and the UI layout are in that window's pixels.
    std::optional<Vec2> windowAt(std::int64_t frame) const;
    /// Applies the events of `frame` (call with increasing frames); UI events are queued.
    /// A key line is keyboard use (Input::keyboardInUse), a finger's line touch use and a
    /// pad line pad use (Input::padInUse).
    void apply(std::int64_t frame, Input& input);

private:
    InputScript script_;
    size_t next_ = 0;
    // The "window" events alone, in frame order, so a frame's size is a binary search.
    std::vector<std::pair<std::int64_t, Vec2>> windows_;
};

/// Writes the input of a run as a script: the seed, each frame's delta and window size
/// changes, and every change of the held input state and every UI action, in the frame it
/// took effect.
class InputRecorder {
public:
    /// Writes to `file` (not owned; stays open while recording), whose owner flushes it
    /// and checks its writes.
    InputRecorder(RunFile& file, std::uint64_t seed, int textSize);
    /// Call once per frame after the sources wrote the input and before the GUI pass. A
    /// window size a script could not give (a minimised window's 0) is left out: the
    /// replay keeps the size before it.
    void recordFrame(std::int64_t frame, double dt, const Input& input,
                     const std::vector<UiAction>& uiActions, Vec2 window);
    /// Takes what the game itself wrote into the input during the frame (the on-screen
    /// joystick and buttons follow the pointer) as known, so it is not written as input:
    /// a replay derives it from the pointer again. Call after the frame's simulation.
    void absorb(const Input& input);

private:
    void write(const InputEvent& event);
    // The steps of recordFrame, in the order it writes them.
    void recordWindow(std::int64_t frame, Vec2 window);
    void recordButtons(std::int64_t frame, const Input& input);
    void recordEdges(std::int64_t frame, InputEvent::Kind kind, std::string_view name,
                     const ButtonState& now, const ButtonState& before);
    void recordPointer(std::int64_t frame, const Input& input);
    RunFile& file_;
    Input last_;
    Vec2 window_{0.0f};
};

}  // namespace engine
