// [SECTION] Error texts — known names and range ends as errors show them, checked numbers
// [SECTION] Event lines — one line's fields read and checked: events, seed, frame
// [SECTION] Reading     — parseInputScript
// [SECTION] Writing     — formatInputEvent
// [SECTION] Playback    — ScriptedInput: each frame's events, its dt and the window size
// [SECTION] Recording   — InputRecorder: what changed in a frame, as script lines

#include "engine/InputScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/CheckedNumber.h"

namespace engine {
namespace {
using nlohmann::json;

// [SECTION] Error texts ---------------------------------------------------------------------

// "a, b, c": the names the input knows, for error texts.
template <size_t N>
std::string joined(const std::array<std::string_view, N>& names) {
    std::string out;
    for (std::string_view name : names) {
        // The separator goes in before each name but the first, so there is none to trim at the
        // end, and an empty array gives "". The view is copied into a std::string because a string
        // and a string_view have no common operator+ to rely on.
        out += (out.empty() ? "" : ", ") + std::string(name);
    }
    return out;
}

// "2", "-1", "0.25": a range end as error texts show it.
std::string numberText(double v) {
    // The size test also guards the cast: turning a double too large for int64 into one is
    // undefined. So 1.0 shows as "1", while 0.25 and the largest float go to the JSON writer,
    // which gives their short form instead of the six fixed decimals of std::to_string.
    return v == std::trunc(v) && std::abs(v) < kMaxExactWholeNumber
               ? std::to_string(static_cast<std::int64_t>(v))
               : json(v).dump();
}

// A JSON number read as a double and range-checked before it becomes a `T`; nullopt for
// anything else.
template <typename T>
std::optional<T> numberIn(const json& value, double lo, double hi) {
    // The type test comes first because get<double>() throws on a string, array or object. An
    // integer passes through a double too, so whole numbers beyond 2^53 can lose digits before the
    // range is checked.
    return value.is_number() ? checkedNumber<T>(value.get<double>(), lo, hi) : std::nullopt;
}

// [SECTION] Event lines ---------------------------------------------------------------------

// Reads the fields of one event line whose event key is `kind`; each method returns an
// error text or "".
class EventReader {
public:
    // Holds `line` and `event` by reference, so both must outlive the reader; readEvent uses it
    // within one expression. The line must contain `kind` as a key, because operator[] on a const
    // json object is undefined for a missing key, and the methods index with kind_ unchecked.
    EventReader(const json& line, std::string kind, InputEvent& event)
        : line_(line), kind_(std::move(kind)), event_(event) {}

    std::string read();

private:
    std::string name(const char* what) {
        if (!line_[kind_].is_string()) {
            return "\"" + kind_ + "\" must be a " + what + " name (a string)";
        }
        event_.name = line_[kind_].get<std::string>();
        return "";
    }
    std::string down(bool required) {
        // A missing "down" that isn't required leaves event_.down as it was, so a pointer line may
        // give a position alone.
        if (!line_.contains("down")) {
            return required ? "\"down\": true or false is missing" : "";
        }
        if (!line_["down"].is_boolean()) {
            return "\"down\" must be true or false";
        }
        event_.down = line_["down"].get<bool>();
        return "";
    }
    std::string value(double lo, double hi) {
        if (!line_.contains("value") || !line_["value"].is_number()) {
            return "\"value\" must be a number";
        }
        // The range is tested on the double, before the narrowing to float, so the error text can
        // quote the number as the line wrote it.
        const auto v = numberIn<float>(line_["value"], lo, hi);
        if (!v) {
            return "\"value\" " + line_["value"].dump() + " is outside " + numberText(lo) + ".." +
                   numberText(hi);
        }
        event_.value = *v;
        return "";
    }
    // Two numbers in lo..hi; `unit` follows the range in the error text.
    std::string pair(double lo, double hi, const char* unit = "") {
        const json& p = line_[kind_];
        // The order of these tests matters: p[0] and p[1] on a const array are undefined unless
        // the size is known to be 2, and size() alone would also accept an object with two keys.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            return "\"" + kind_ + "\" must be an array of two numbers";
        }
        const auto x = numberIn<float>(p[0], lo, hi);
        const auto y = numberIn<float>(p[1], lo, hi);
        // The point is set only when both numbers pass, so a bad y does not leave a new x behind.
        if (!x || !y) {
            return "\"" + kind_ + "\" values must lie in " + numberText(lo) + ".." +
                   numberText(hi) + unit;
        }
        event_.point = {*x, *y};
        return "";
    }
    // A pointer line's "finger": a whole number 1 to Input::kMaxFingers; none is the mouse.
    std::string finger() {
        if (!line_.contains("finger")) {
            return "";
        }
        const auto id = numberIn<int>(line_["finger"], 1, Input::kMaxFingers);
        if (!id) {
            return "\"finger\" must be a whole number 1 to " + std::to_string(Input::kMaxFingers);
        }
        event_.finger = *id;
        return "";
    }
    std::string optionalMark() {
        if (!line_.contains("optional")) {
            return "";
        }
        if (!line_["optional"].is_boolean()) {
            return "\"optional\" must be true or false";
        }
        event_.optional = line_["optional"].get<bool>();
        return "";
    }
    std::string unexpected(const char* key) const {
        // Turns a field that another kind of event uses into an error here. readEvent's list of
        // extra fields covers all kinds together, so it lets "value" through on a button line;
        // this check is what refuses it.
        return line_.contains(key)
                   ? "\"" + std::string(key) + "\" does not belong to a \"" + kind_ + "\" event"
                   : "";
    }
    // The first error of `checks`, or "".
    static std::string first(std::initializer_list<std::string> checks) {
        // The braced list is built in full, left to right, before this loop starts. So every check
        // runs even when an earlier one failed, and each must cope with that. The event may be
        // partly filled by then; readLine drops it when there is an error.
        for (const std::string& c : checks) {
            if (!c.empty()) {
                return c;
            }
        }
        return "";
    }

    std::string axis();
    std::string namedButton();
    std::string window();
    std::string dt();
    std::string wheel();

    const json& line_;
    std::string kind_;
    InputEvent& event_;
};

std::string EventReader::axis() {
    event_.kind = InputEvent::Kind::Axis;
    if (std::string err = first({name("axis"), value(-1.0, 1.0), unexpected("down")});
        !err.empty()) {
        return err;
    }
    // A temporary Input serves as the table of known names: setAxis returns false for a name it
    // doesn't have, and no live input is touched. The 0.0f is only a placeholder, since the value
    // was already stored by value().
    if (!Input().setAxis(event_.name, 0.0f)) {
        return "unknown axis \"" + event_.name + "\" (" + joined(Input::kAxes) + ")";
    }
    return "";
}

// A button, a key or an on-screen button: a name and "down".
std::string EventReader::namedButton() {
    event_.kind = kind_ == "button" ? InputEvent::Kind::Button
                  : kind_ == "key"  ? InputEvent::Kind::Key
                  : kind_ == "pad"  ? InputEvent::Kind::Pad
                                    : InputEvent::Kind::ScreenButton;
    // Unlike a pointer line, these kinds must say "down": without it a line could not tell a press
    // from a release.
    if (std::string err = first({name(kind_.c_str()), down(true), unexpected("value")});
        !err.empty()) {
        return err;
    }
    // Each kind has its own set of names, so the lookup must use the setter for that kind. The
    // scratch Input is thrown away afterwards; only the setter's yes or no counts.
    Input names;
    const bool known = kind_ == "button" ? names.setButton(event_.name, false)
                       : kind_ == "key"  ? names.setKey(event_.name, false)
                       : kind_ == "pad"  ? names.setPadButton(event_.name, false)
                                         : names.setScreenButton(event_.name, false);
    if (!known) {
        const std::string list = kind_ == "button" ? joined(Input::kButtons)
                                 : kind_ == "key"  ? joined(Input::kKeys)
                                 : kind_ == "pad"  ? joined(Input::kPadButtons)
                                                   : joined(Input::kScreenButtons);
        return "unknown " + kind_ + " \"" + event_.name + "\" (" + list + ")";
    }
    return "";
}

std::string EventReader::window() {
    event_.kind = InputEvent::Kind::Window;
    const json& p = line_["window"];
    const auto side = [](const json& v) { return numberIn<int>(v, 1, kMaxWindowSide); };
    // The size is checked before the elements are read, and both sides must pass here because they
    // are dereferenced without a test when the point is filled in below.
    if (!p.is_array() || p.size() != 2 || !side(p[0]) || !side(p[1])) {
        return "\"window\" must be [width, height] in whole pixels, 1 to " +
               std::to_string(kMaxWindowSide);
    }
    if (std::string err = first({unexpected("down"), unexpected("value")}); !err.empty()) {
        return err;
    }
    // A window size travels in the event's `point`, the field that positions use too;
    // formatInputEvent turns it back into whole numbers.
    event_.point = {static_cast<float>(*side(p[0])), static_cast<float>(*side(p[1]))};
    return "";
}

std::string EventReader::dt() {
    event_.kind = InputEvent::Kind::Dt;
    if (!line_["dt"].is_number()) {
        return "\"dt\" must be a number of seconds";
    }
    if (std::string err = first({unexpected("down"), unexpected("value")}); !err.empty()) {
        return err;
    }
    const auto seconds = numberIn<double>(line_["dt"], 0.0, 1.0);
    // numberIn includes both ends of its range, so 0 would pass it; the second test shuts out a
    // frame that takes no time. A dt of 1 is accepted, 0 and 1.5 are not.
    if (!seconds || *seconds <= 0.0) {
        return "\"dt\" must be more than 0 and at most 1 second";
    }
    event_.dt = *seconds;
    return "";
}

std::string EventReader::wheel() {
    event_.kind = InputEvent::Kind::Wheel;
    if (std::string err = first({unexpected("down"), unexpected("value")}); !err.empty()) {
        return err;
    }
    const auto notches = numberIn<float>(line_["wheel"], -kMaxWheelNotches, kMaxWheelNotches);
    if (!notches) {
        return "\"wheel\" must be a number of notches, -" + numberText(kMaxWheelNotches) + " to " +
               numberText(kMaxWheelNotches);
    }
    // The notches share the `value` field with axes and sliders, but come from the "wheel" key
    // itself, which is why a separate "value" is refused.
    event_.value = *notches;
    return "";
}

std::string EventReader::read() {
    // "optional" and "finger" are refused up front for the kinds that have no use for them, so the
    // branches below need not repeat it. An axis line with "finger": 1 stops here with: "finger"
    // does not belong to a "axis" event.
    if (kind_ != "ui" && kind_ != "slider") {
        if (std::string err = unexpected("optional"); !err.empty()) {
            return err;
        }
    }
    if (kind_ != "pointer") {
        if (std::string err = unexpected("finger"); !err.empty()) {
            return err;
        }
    }
    if (kind_ == "axis") {
        return axis();
    }
    if (kind_ == "button" || kind_ == "key" || kind_ == "screenButton" || kind_ == "pad") {
        return namedButton();
    }
    if (kind_ == "joystick") {
        event_.kind = InputEvent::Kind::Joystick;
        return first({pair(-1.0, 1.0), unexpected("down"), unexpected("value")});
    }
    if (kind_ == "pointer") {
        event_.kind = InputEvent::Kind::Pointer;
        return first({pair(-kMaxPointerPixels, kMaxPointerPixels, " window pixels"), down(false),
                      unexpected("value"), finger()});
    }
    if (kind_ == "ui") {
        event_.kind = InputEvent::Kind::Ui;
        // The path is only checked to be a string. Unlike axis and button names it isn't looked up
        // here.
        return first({name("UI path"), unexpected("down"), unexpected("value"), optionalMark()});
    }
    if (kind_ == "slider") {
        event_.kind = InputEvent::Kind::Slider;
        // The slider clamps to its own range; any value a float holds will do.
        constexpr double largest = std::numeric_limits<float>::max();
        return first(
            {name("UI path"), unexpected("down"), value(-largest, largest), optionalMark()});
    }
    if (kind_ == "window") {
        return window();
    }
    if (kind_ == "wheel") {
        return wheel();
    }
    // What is left is "dt". This holds only because readEvent passes no kind outside its own list:
    // a kind added there needs a branch above, or it would be read as a dt line with no "dt" key
    // to index.
    return dt();
}

// Fills `event` from the one event key of `line`; returns an error text or "".
std::string readEvent(const json& line, InputEvent& event) {
    // The order here, not the order in the line, decides which names an error shows: a line with
    // both "key" and "axis" reports "axis" and "key". The error text for a line with no event
    // spells out the same names and must be kept in step.
    static const std::vector<std::string> kinds{"axis",         "button", "key",     "joystick",
                                                "screenButton", "pad",    "pointer", "ui",
                                                "slider",       "dt",     "window",  "wheel"};
    std::vector<std::string> present;
    for (const auto& k : kinds) {
        if (line.contains(k)) {
            present.push_back(k);
        }
    }
    if (present.empty()) {
        return "no event: expected one of axis, button, key, joystick, screenButton, pad, "
               "pointer, ui, slider, dt, window, wheel";
    }
    if (present.size() > 1) {
        return "more than one event in a line (\"" + present[0] + "\" and \"" + present[1] + "\")";
    }
    const std::string& kind = present[0];
    // Fields that some kind of event may carry. Passing this list doesn't mean a field suits the
    // line's kind; EventReader decides that.
    static const std::vector<std::string> allowedExtra{"frame", "value", "down", "optional",
                                                       "finger"};
    for (const auto& [key, value] : line.items()) {
        if (key != kind &&
            std::find(allowedExtra.begin(), allowedExtra.end(), key) == allowedExtra.end()) {
            return "unknown field \"" + key + "\"";
        }
    }
    return EventReader(line, kind, event).read();
}

// A first pass over a line that builds nothing: it stops at the value past
// kMaxInputLineValues, before the line's document would be built, and at a syntax error
// without the JSON library throwing.
class LineGate final : public json::json_sax_t {
public:
    // Tells parseLine why the pass stopped: set when the count ran over, still false when the
    // parser met a syntax error.
    bool tooMany = false;

    bool null() override { return count(); }
    bool boolean(bool) override { return count(); }
    bool number_integer(number_integer_t) override { return count(); }
    bool number_unsigned(number_unsigned_t) override { return count(); }
    bool number_float(number_float_t, const string_t&) override { return count(); }
    bool string(string_t&) override { return count(); }
    bool binary(binary_t&) override { return count(); }
    // Keys are not counted, only values and the containers themselves:
    // {"frame":1,"key":"a","down":true} comes to 4, one for the object and three for its fields.
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return count(); }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return count(); }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const json::exception&) override {
        return false;
    }

private:
    bool count() {
        // Exactly kMaxInputLineValues values pass and the next one stops the parse. Returning
        // false ends sax_parse at once, so tooMany can't be overwritten by a later call.
        tooMany = ++values_ > kMaxInputLineValues;
        return !tooMany;
    }
    int values_ = 0;
};

// The line's document; an error text when it is not valid JSON or holds too many values.
std::string parseLine(std::string_view raw, json& line) {
    LineGate gate;
    // The gate reads the text before json::parse does, so a line with too many values is turned
    // down without its document ever taking up memory.
    if (!json::sax_parse(raw, &gate)) {
        return gate.tooMany
                   ? "more than " + std::to_string(kMaxInputLineValues) + " values in one line"
                   : "not valid JSON";
    }
    // The `false` turns exceptions off: a failed parse gives a discarded value, tested on the next
    // line, and so every problem leaves here as text.
    line = json::parse(raw, nullptr, false);
    return line.is_discarded() ? "not valid JSON" : "";
}

// Takes three forms of line: a seed or a textSize, each alone in its object, or an event with a
// "frame". The script changes only once a line has passed all its checks. A later seed or textSize
// line replaces an earlier one.
std::string readLine(const json& line, int lineNumber, InputScript& script) {
    if (!line.is_object()) {
        return "expected a JSON object";
    }
    if (line.contains("seed")) {
        if (line.size() != 1) {
            return "a \"seed\" line holds nothing else";
        }
        // Tests the stored JSON type, so -1 and 5.0 are both refused. The seed is read straight as
        // a 64-bit integer and not through numberIn, whose double would round large seeds.
        if (!line["seed"].is_number_unsigned()) {
            return "\"seed\" must be a non-negative integer";
        }
        script.seed = line["seed"].get<std::uint64_t>();
        return "";
    }
    if (line.contains("textSize")) {
        if (line.size() != 1) {
            return "a \"textSize\" line holds nothing else";
        }
        const auto size = numberIn<std::int64_t>(line["textSize"], 0, 2);
        if (!size) {
            return "\"textSize\" must be 0, 1 or 2";
        }
        script.textSize = static_cast<int>(*size);
        return "";
    }
    if (!line.contains("frame")) {
        return "\"frame\" is missing";
    }
    const auto frame = numberIn<std::int64_t>(line["frame"], 0, kMaxExactWholeNumber);
    if (!frame) {
        return "\"frame\" must be a non-negative integer";
    }
    InputEvent event;
    event.frame = *frame;
    // The line number stays with the event, and apply hands it on with the UI action, so an action
    // can be traced to its place in the script even after sorting.
    event.line = lineNumber;
    if (std::string err = readEvent(line, event); !err.empty()) {
        return err;
    }
    script.events.push_back(std::move(event));
    return "";
}
}  // namespace

// [SECTION] Reading -------------------------------------------------------------------------

std::optional<InputScript> parseInputScript(std::string_view text, std::string& error) {
    InputScript script;
    int lineNumber = 0;
    size_t at = 0;
    // `<=` lets the last line through whether or not it ends in a newline. With "a\nb", `at` goes
    // 0, 2, 4 and the loop ends; with "a\n" there is one more pass at 2 over an empty line, which
    // is skipped. `at` always grows by at least 1.
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view raw = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // Removing '\r' here matters for blank lines in files with Windows line ends: the search
        // below skips only spaces and tabs and would take a lone '\r' for content.
        while (!raw.empty() && (raw.back() == '\r' || raw.back() == ' ' || raw.back() == '\t')) {
            raw.remove_suffix(1);
        }
        const size_t first = raw.find_first_not_of(" \t");
        // Skipped lines have already been counted, so error texts give the line number an editor
        // shows. A '#' starts a comment only as the first visible character; after a JSON object
        // it is a syntax error.
        if (first == std::string_view::npos || raw[first] == '#') {
            continue;
        }
        json line;
        std::string err = parseLine(raw, line);
        if (err.empty()) {
            err = readLine(line, lineNumber, script);
        }
        if (!err.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + err;
            return std::nullopt;
        }
    }
    // Playback needs events ordered by frame: deltaFor searches by halving and apply walks
    // forward. The sort must be stable, since within a frame the file's order has meaning: a press
    // before its release, and the last of several dt or window lines counting.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return script;
}

// [SECTION] Writing -------------------------------------------------------------------------

std::string formatInputEvent(const InputEvent& e) {
    // ordered_json keeps fields in the order they are set, so "frame" comes first; plain json
    // would sort them by name. Each case writes only the fields that EventReader accepts for that
    // kind, as an extra one would make the line unreadable.
    nlohmann::ordered_json line;
    line["frame"] = e.frame;
    switch (e.kind) {
        case InputEvent::Kind::Axis:
            line["axis"] = e.name;
            line["value"] = e.value;
            break;
        case InputEvent::Kind::Button:
            line["button"] = e.name;
            line["down"] = e.down;
            break;
        case InputEvent::Kind::Key:
            line["key"] = e.name;
            line["down"] = e.down;
            break;
        case InputEvent::Kind::ScreenButton:
            line["screenButton"] = e.name;
            line["down"] = e.down;
            break;
        case InputEvent::Kind::Pad:
            line["pad"] = e.name;
            line["down"] = e.down;
            break;
        case InputEvent::Kind::Joystick:
            // A braced pair of numbers becomes a JSON array, the form EventReader::pair asks for.
            line["joystick"] = {e.point.x, e.point.y};
            break;
        case InputEvent::Kind::Pointer:
            line["pointer"] = {e.point.x, e.point.y};
            line["down"] = e.down;
            // The mouse is written by leaving "finger" out, which is how the reader tells it from
            // a touch.
            if (e.finger != Input::kMousePointer) {
                line["finger"] = e.finger;
            }
            break;
        case InputEvent::Kind::Ui:
            line["ui"] = e.name;
            break;
        case InputEvent::Kind::Slider:
            line["slider"] = e.name;
            line["value"] = e.value;
            break;
        case InputEvent::Kind::Dt:
            line["dt"] = e.dt;
            break;
        case InputEvent::Kind::Window:
            // The reader takes only whole pixels, so any fraction is cut off here.
            line["window"] = {static_cast<int>(e.point.x), static_cast<int>(e.point.y)};
            break;
        case InputEvent::Kind::Wheel:
            line["wheel"] = e.value;
            break;
    }
    // Written for whatever kind has it set, though the reader accepts it only on "ui" and "slider"
    // lines; recordFrame sets it only for those two.
    if (e.optional) {
        line["optional"] = true;
    }
    return line.dump();
}

// [SECTION] Playback ------------------------------------------------------------------------

std::optional<double> ScriptedInput::deltaFor(std::int64_t frame) const {
    // Finds the frame's first event by binary search and doesn't touch next_, so it may be asked
    // about any frame, before or after apply. With several dt events in a frame the last one wins;
    // with none the result is nullopt.
    auto it = std::lower_bound(script_.events.begin(), script_.events.end(), frame,
                               [](const InputEvent& e, std::int64_t f) { return e.frame < f; });
    std::optional<double> dt;
    for (; it != script_.events.end() && it->frame == frame; ++it) {
        if (it->kind == InputEvent::Kind::Dt) {
            dt = it->dt;
        }
    }
    return dt;
}

// Plays a frame's events in script order, using next_ as a cursor that only moves forward. Frames
// must therefore come in rising order: a second call for the same frame, or a call for an earlier
// one, does nothing.
void ScriptedInput::apply(std::int64_t frame, Input& input) {
    while (next_ < script_.events.size() && script_.events[next_].frame < frame) {
        ++next_;  // events of frames that were skipped
    }
    for (; next_ < script_.events.size() && script_.events[next_].frame == frame; ++next_) {
        const InputEvent& e = script_.events[next_];
        switch (e.kind) {
            case InputEvent::Kind::Axis:
                input.setAxis(e.name, e.value);
                break;
            case InputEvent::Kind::Button:
                input.setButton(e.name, e.down);
                break;
            case InputEvent::Kind::Key:
                input.setKey(e.name, e.down);
                input.setKeyboardInUse(true);
                break;
            case InputEvent::Kind::ScreenButton:
                input.setScreenButton(e.name, e.down);
                break;
            case InputEvent::Kind::Pad:
                input.setPadButton(e.name, e.down);
                input.setDeviceInUse(Input::Device::Pad);
                break;
            case InputEvent::Kind::Joystick:
                input.setJoystick(e.point);
                break;
            case InputEvent::Kind::Pointer:
                input.setPointer(e.finger, e.point, e.down);
                // A key event marks the keyboard as in use and a touch takes that back. Mouse
                // events leave the mark alone, so a script can mix keys and mouse.
                if (e.finger != Input::kMousePointer) {
                    input.setKeyboardInUse(false);
                }
                break;
            case InputEvent::Kind::Ui:
                input.queueUiAction({e.name, false, 0.0f, e.line, e.optional});
                break;
            case InputEvent::Kind::Slider:
                input.queueUiAction({e.name, true, e.value, e.line, e.optional});
                break;
            case InputEvent::Kind::Wheel:
                input.addWheel(e.value);
                break;
            // These two are not input: the dt is asked for through deltaFor and the window size
            // through windowAt. They still pass through the loop so that the cursor moves beyond
            // them.
            case InputEvent::Kind::Dt:
            case InputEvent::Kind::Window:
                break;
        }
    }
}

ScriptedInput::ScriptedInput(InputScript script) : script_(std::move(script)) {
    // Window changes are copied out in event order. windowAt searches them by halving, so the
    // script must already be sorted by frame, as parseInputScript leaves it.
    for (const InputEvent& e : script_.events) {
        if (e.kind == InputEvent::Kind::Window) {
            windows_.emplace_back(e.frame, e.point);
        }
    }
}

std::optional<Vec2> ScriptedInput::windowAt(std::int64_t frame) const {
    // The last change at or before `frame`; of several in one frame, the last one.
    auto after = std::upper_bound(windows_.begin(), windows_.end(), frame,
                                  [](std::int64_t f, const auto& w) { return f < w.first; });
    if (after == windows_.begin()) {
        return std::nullopt;
    }
    return std::prev(after)->second;
}

// [SECTION] Recording -----------------------------------------------------------------------

namespace {
InputEvent makeEvent(std::int64_t frame, InputEvent::Kind kind, std::string_view name = {}) {
    InputEvent e;
    e.frame = frame;
    e.kind = kind;
    e.name = std::string(name);
    return e;
}
}  // namespace

// Takes the on-screen buttons and joystick into the comparison state without writing a line, so
// the next recordFrame writes only what differs from the state given here.
void InputRecorder::absorb(const Input& input) {
    for (std::string_view name : Input::kScreenButtons) {
        last_.setScreenButton(name, input.screenButton(name).held);
    }
    last_.setJoystick(input.joystick());
    last_.beginFrame();
}

InputRecorder::InputRecorder(RunFile& file, std::uint64_t seed, int textSize) : file_(file) {
    // Seed and text size go out as two lines because readLine refuses either one when its object
    // holds anything else.
    file_.writeLine(json{{"seed", seed}}.dump());
    file_.writeLine(json{{"textSize", textSize}}.dump());
}

void InputRecorder::write(const InputEvent& event) {
    file_.writeLine(formatInputEvent(event));
}

// Writes one frame as script lines by comparing `input` with last_, the state as of the previous
// call. Each part must be compared before last_ takes its new value: recordButtons updates last_
// as it goes, while axes, joystick and pointers are updated at the end.
void InputRecorder::recordFrame(std::int64_t frame, double dt, const Input& input,
                                const std::vector<UiAction>& uiActions, Vec2 window) {
    // The dt is written for each recorded frame, even when nothing else changed, so that a replay
    // can step by the same times.
    InputEvent e = makeEvent(frame, InputEvent::Kind::Dt);
    e.dt = dt;
    write(e);
    recordWindow(frame, window);
    for (std::string_view name : Input::kAxes) {
        if (input.getAxisRaw(name) != last_.getAxisRaw(name)) {
            InputEvent a = makeEvent(frame, InputEvent::Kind::Axis, name);
            a.value = input.getAxisRaw(name);
            write(a);
        }
    }
    recordButtons(frame, input);
    recordPointer(frame, input);
    // The wheel is an amount for this frame and not a lasting state, so it is compared with zero
    // and not with last_: two frames of one notch each give two lines.
    if (input.wheel() != 0.0f) {
        InputEvent w = makeEvent(frame, InputEvent::Kind::Wheel);
        w.value = input.wheel();
        write(w);
    }
    for (const UiAction& a : uiActions) {
        InputEvent u =
            makeEvent(frame, a.isSlider ? InputEvent::Kind::Slider : InputEvent::Kind::Ui, a.path);
        // Set for presses as well, but formatInputEvent writes it only for sliders.
        u.value = a.value;
        u.optional = a.optional;  // a replay must take a press the recorded run took
        write(u);
    }
    for (std::string_view name : Input::kAxes) {
        last_.setAxis(name, input.getAxisRaw(name));
    }
    // Must stay after recordPointer, which compares the joystick and pointers with last_; moved
    // ahead of it, no change would ever be seen.
    last_.setJoystick(input.joystick());
    for (const auto& [id, p] : input.pointers()) {
        last_.setPointer(id, p.position, p.button.held);
    }
    last_.beginFrame();
}

void InputRecorder::recordWindow(std::int64_t frame, Vec2 window) {
    // Sizes the reader would refuse are neither written nor remembered. A window going from
    // 800x600 to 0x0 and back to 800x600 thus leaves only the first line, since window_ still
    // holds that size.
    const auto side = [](float v) { return v >= 1.0f && v <= static_cast<float>(kMaxWindowSide); };
    if (window != window_ && side(window.x) && side(window.y)) {
        InputEvent w = makeEvent(frame, InputEvent::Kind::Window);
        w.point = window;
        write(w);
        window_ = window;
    }
}

// A press and release inside one frame would vanish from a held-state diff, so edges are
// written as they happened: the press, then the release.
void InputRecorder::recordEdges(std::int64_t frame, InputEvent::Kind kind, std::string_view name,
                                const ButtonState& now, const ButtonState& before) {
    // The second half catches a button that is down without a press edge in this frame, so that
    // the script still shows it going down.
    if (now.pressed || (now.held && !before.held)) {
        InputEvent d = makeEvent(frame, kind, name);
        d.down = true;
        write(d);
    }
    // A tap within one frame has pressed and released set and held clear, so it passes both tests
    // and gives two lines, down then up. The stable sort in parseInputScript keeps them in that
    // order for the replay.
    if (now.released && !now.held) {
        InputEvent u = makeEvent(frame, kind, name);
        u.down = false;
        write(u);
    }
}

void InputRecorder::recordButtons(std::int64_t frame, const Input& input) {
    for (std::string_view name : Input::kButtons) {
        const ButtonState& now = input.rawButton(name);
        ButtonState before{last_.rawButton(name).held};
        recordEdges(frame, InputEvent::Kind::Button, name, now, before);
        // Only the held state is carried to the next frame, and only after the comparison above
        // has used the old one.
        last_.setButton(name, now.held);
    }
    for (std::string_view name : Input::kKeys) {
        // Keys are written by their held state, which is what the game reads of them.
        if (input.rawKey(name).held != last_.rawKey(name).held) {
            InputEvent k = makeEvent(frame, InputEvent::Kind::Key, name);
            k.down = input.rawKey(name).held;
            write(k);
            // Needed only when the state changed, as last_ already agrees otherwise. A key that
            // goes down and up within one frame leaves no line.
            last_.setKey(name, k.down);
        }
    }
    for (std::string_view name : Input::kPadButtons) {
        recordEdges(frame, InputEvent::Kind::Pad, name, input.padButton(name),
                    last_.padButton(name));
        last_.setPadButton(name, input.padButton(name).held);
    }
    for (std::string_view name : Input::kScreenButtons) {
        recordEdges(frame, InputEvent::Kind::ScreenButton, name, input.screenButton(name),
                    last_.screenButton(name));
        last_.setScreenButton(name, input.screenButton(name).held);
    }
}

// The joystick when it moved, and each pointer when it moved, went down or came up; a press
// released within the frame is written as its press and then the pointer as it is. The
// mouse's lines name no finger, so a run without touches records as it always did.
void InputRecorder::recordPointer(std::int64_t frame, const Input& input) {
    if (input.joystick() != last_.joystick()) {
        InputEvent j = makeEvent(frame, InputEvent::Kind::Joystick);
        j.point = input.joystick();
        write(j);
    }
    for (const auto& [id, now] : input.pointers()) {
        const auto before = last_.pointers().find(id);
        // A pointer seen for the first time counts as moved. That test must stay first, as it
        // keeps the two after it from following an end iterator.
        const bool moved = before == last_.pointers().end() ||
                           now.position != before->second.position ||
                           now.button.held != before->second.button.held;
        // A tap without movement looks unchanged by position and held state, so the press edge is
        // checked as well.
        if (!moved && !now.button.pressed) {
            continue;
        }
        InputEvent p = makeEvent(frame, InputEvent::Kind::Pointer);
        p.point = now.position;
        p.finger = id;
        // A mouse tapped at (10, 20) and already up again gives two lines at that point: "down"
        // true from here, then "down" false below. Without the first, the replay would see no
        // press.
        if (now.button.pressed && !now.button.held) {
            p.down = true;
            write(p);
        }
        p.down = now.button.held;
        write(p);
    }
}

}  // namespace engine
