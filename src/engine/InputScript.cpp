#include "engine/InputScript.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace engine {
namespace {
using nlohmann::json;

// "a, b, c": the names the input knows, for error texts.
template <size_t N>
std::string joined(const std::array<std::string_view, N>& names) {
    std::string out;
    for (std::string_view name : names) {
        out += (out.empty() ? "" : ", ") + std::string(name);
    }
    return out;
}

// Fills `event` from the one event key of `line`; returns an error text or "".
std::string readEvent(const json& line, InputEvent& event) {
    static const std::vector<std::string> kinds{"axis",         "button",  "key", "joystick",
                                                "screenButton", "pointer", "ui",  "slider",
                                                "dt",           "window"};
    std::vector<std::string> present;
    for (const auto& k : kinds) {
        if (line.contains(k)) {
            present.push_back(k);
        }
    }
    if (present.empty()) {
        return "no event: expected one of axis, button, key, joystick, screenButton, pointer, ui, "
               "slider, dt, "
               "window";
    }
    if (present.size() > 1) {
        return "more than one event in a line (\"" + present[0] + "\" and \"" + present[1] + "\")";
    }
    const std::string& kind = present[0];
    static const std::vector<std::string> allowedExtra{"frame", "value", "down"};
    for (const auto& [key, value] : line.items()) {
        if (key != kind &&
            std::find(allowedExtra.begin(), allowedExtra.end(), key) == allowedExtra.end()) {
            return "unknown field \"" + key + "\"";
        }
    }
    auto needString = [&](const char* what) -> std::string {
        if (!line[kind].is_string()) {
            return std::string("\"") + kind + "\" must be a " + what + " name (a string)";
        }
        event.name = line[kind].get<std::string>();
        return "";
    };
    auto needDown = [&](bool required) -> std::string {
        if (!line.contains("down")) {
            return required ? "\"down\": true or false is missing" : "";
        }
        if (!line["down"].is_boolean()) {
            return "\"down\" must be true or false";
        }
        event.down = line["down"].get<bool>();
        return "";
    };
    auto needValue = [&](float lo, float hi) -> std::string {
        if (!line.contains("value") || !line["value"].is_number()) {
            return "\"value\" must be a number";
        }
        const double v = line["value"].get<double>();
        if (v < lo || v > hi) {
            return "\"value\" " + line["value"].dump() + " is outside " + json(lo).dump() + ".." +
                   json(hi).dump();
        }
        event.value = static_cast<float>(v);
        return "";
    };
    auto needPair = [&]() -> std::string {
        const json& p = line[kind];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            return "\"" + kind + "\" must be an array of two numbers";
        }
        event.point = {p[0].get<float>(), p[1].get<float>()};
        return "";
    };
    auto unexpected = [&](const char* key) -> std::string {
        return line.contains(key)
                   ? "\"" + std::string(key) + "\" does not belong to a \"" + kind + "\" event"
                   : "";
    };
    std::string err;
    Input names;
    if (kind == "axis") {
        event.kind = InputEvent::Kind::Axis;
        if (!(err = needString("axis")).empty() || !(err = needValue(-1.0f, 1.0f)).empty() ||
            !(err = unexpected("down")).empty()) {
            return err;
        }
        if (!names.setAxis(event.name, 0.0f)) {
            return "unknown axis \"" + event.name + "\" (" + joined(Input::kAxes) + ")";
        }
    } else if (kind == "button" || kind == "key" || kind == "screenButton") {
        event.kind = kind == "button" ? InputEvent::Kind::Button
                     : kind == "key"  ? InputEvent::Kind::Key
                                      : InputEvent::Kind::ScreenButton;
        if (!(err = needString(kind.c_str())).empty() || !(err = needDown(true)).empty() ||
            !(err = unexpected("value")).empty()) {
            return err;
        }
        const bool known = kind == "button" ? names.setButton(event.name, false)
                           : kind == "key"  ? names.setKey(event.name, false)
                                            : names.setScreenButton(event.name, false);
        if (!known) {
            const std::string list = kind == "button" ? joined(Input::kButtons)
                                     : kind == "key"  ? joined(Input::kKeys)
                                                      : joined(Input::kScreenButtons);
            return "unknown " + kind + " \"" + event.name + "\" (" + list + ")";
        }
    } else if (kind == "joystick") {
        event.kind = InputEvent::Kind::Joystick;
        if (!(err = needPair()).empty() || !(err = unexpected("down")).empty() ||
            !(err = unexpected("value")).empty()) {
            return err;
        }
        if (std::abs(event.point.x) > 1.0f || std::abs(event.point.y) > 1.0f) {
            return "\"joystick\" values must lie in -1..1";
        }
    } else if (kind == "pointer") {
        event.kind = InputEvent::Kind::Pointer;
        if (!(err = needPair()).empty() || !(err = needDown(false)).empty() ||
            !(err = unexpected("value")).empty()) {
            return err;
        }
    } else if (kind == "ui") {
        event.kind = InputEvent::Kind::Ui;
        if (!(err = needString("UI path")).empty() || !(err = unexpected("down")).empty() ||
            !(err = unexpected("value")).empty()) {
            return err;
        }
    } else if (kind == "slider") {
        event.kind = InputEvent::Kind::Slider;
        if (!(err = needString("UI path")).empty() || !(err = unexpected("down")).empty()) {
            return err;
        }
        if (!line.contains("value") || !line["value"].is_number()) {
            return "\"value\" must be a number";
        }
        event.value = line["value"].get<float>();
    } else if (kind == "window") {
        event.kind = InputEvent::Kind::Window;
        const json& p = line["window"];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() ||
            !p[1].is_number_integer() || p[0].get<int>() < 1 || p[1].get<int>() < 1 ||
            p[0].get<int>() > 16384 || p[1].get<int>() > 16384) {
            return "\"window\" must be [width, height] in whole pixels, 1 to 16384";
        }
        if (!(err = unexpected("down")).empty() || !(err = unexpected("value")).empty()) {
            return err;
        }
        event.point = {p[0].get<float>(), p[1].get<float>()};
    } else {  // dt
        event.kind = InputEvent::Kind::Dt;
        if (!line["dt"].is_number() || !(err = unexpected("down")).empty() ||
            !(err = unexpected("value")).empty()) {
            return err.empty() ? "\"dt\" must be a number of seconds" : err;
        }
        event.dt = line["dt"].get<double>();
        if (!(event.dt > 0.0 && event.dt <= 1.0)) {
            return "\"dt\" must be more than 0 and at most 1 second";
        }
    }
    return "";
}

std::string readLine(const json& line, InputScript& script) {
    if (!line.is_object()) {
        return "expected a JSON object";
    }
    if (line.contains("seed")) {
        if (line.size() != 1) {
            return "a \"seed\" line holds nothing else";
        }
        if (!line["seed"].is_number_unsigned()) {
            return "\"seed\" must be a non-negative integer";
        }
        script.seed = line["seed"].get<std::uint64_t>();
        return "";
    }
    if (!line.contains("frame")) {
        return "\"frame\" is missing";
    }
    if (!line["frame"].is_number_integer() || line["frame"].get<std::int64_t>() < 0) {
        return "\"frame\" must be a non-negative integer";
    }
    InputEvent event;
    event.frame = line["frame"].get<std::int64_t>();
    if (std::string err = readEvent(line, event); !err.empty()) {
        return err;
    }
    script.events.push_back(std::move(event));
    return "";
}
}  // namespace

std::optional<InputScript> parseInputScript(std::string_view text, std::string& error) {
    InputScript script;
    int lineNumber = 0;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view raw = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        while (!raw.empty() && (raw.back() == '\r' || raw.back() == ' ' || raw.back() == '\t')) {
            raw.remove_suffix(1);
        }
        const size_t first = raw.find_first_not_of(" \t");
        if (first == std::string_view::npos || raw[first] == '#') {
            continue;
        }
        const json line = json::parse(raw, nullptr, false);
        std::string err = line.is_discarded() ? "not valid JSON" : readLine(line, script);
        if (!err.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + err;
            return std::nullopt;
        }
    }
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return script;
}

std::string formatInputEvent(const InputEvent& e) {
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
        case InputEvent::Kind::Joystick:
            line["joystick"] = {e.point.x, e.point.y};
            break;
        case InputEvent::Kind::Pointer:
            line["pointer"] = {e.point.x, e.point.y};
            line["down"] = e.down;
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
            line["window"] = {static_cast<int>(e.point.x), static_cast<int>(e.point.y)};
            break;
    }
    return line.dump();
}

std::optional<double> ScriptedInput::deltaFor(std::int64_t frame) const {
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
                break;
            case InputEvent::Kind::ScreenButton:
                input.setScreenButton(e.name, e.down);
                break;
            case InputEvent::Kind::Joystick:
                input.setJoystick(e.point);
                break;
            case InputEvent::Kind::Pointer:
                input.setPointer(e.point, e.down);
                break;
            case InputEvent::Kind::Ui:
                input.queueUiAction({e.name, false, 0.0f});
                break;
            case InputEvent::Kind::Slider:
                input.queueUiAction({e.name, true, e.value});
                break;
            case InputEvent::Kind::Dt:
            case InputEvent::Kind::Window:
                break;
        }
    }
}

ScriptedInput::ScriptedInput(InputScript script) : script_(std::move(script)) {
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

namespace {
InputEvent makeEvent(std::int64_t frame, InputEvent::Kind kind, std::string_view name = {}) {
    InputEvent e;
    e.frame = frame;
    e.kind = kind;
    e.name = std::string(name);
    return e;
}
}  // namespace

void InputRecorder::absorb(const Input& input) {
    for (std::string_view name : Input::kScreenButtons) {
        last_.setScreenButton(name, input.screenButton(name).held);
    }
    last_.setJoystick(input.joystick());
    last_.beginFrame();
}

InputRecorder::InputRecorder(std::FILE* stream, std::uint64_t seed) : stream_(stream) {
    std::fprintf(stream_, "%s\n", json{{"seed", seed}}.dump().c_str());
}

void InputRecorder::write(const InputEvent& event) {
    std::fprintf(stream_, "%s\n", formatInputEvent(event).c_str());
}

void InputRecorder::recordFrame(std::int64_t frame, double dt, const Input& input,
                                const std::vector<UiAction>& uiActions, Vec2 window) {
    InputEvent e = makeEvent(frame, InputEvent::Kind::Dt);
    e.dt = dt;
    write(e);
    if (window != window_) {
        InputEvent w = makeEvent(frame, InputEvent::Kind::Window);
        w.point = window;
        write(w);
        window_ = window;
    }
    for (std::string_view name : Input::kAxes) {
        if (input.getAxisRaw(name) != last_.getAxisRaw(name)) {
            InputEvent a = makeEvent(frame, InputEvent::Kind::Axis, name);
            a.value = input.getAxisRaw(name);
            write(a);
        }
    }
    // A press and release inside one frame would vanish from a held-state diff, so edges
    // are written as they happened: the press, then the release.
    auto edges = [&](InputEvent::Kind kind, std::string_view name, const ButtonState& now,
                     const ButtonState& before) {
        if (now.pressed || (now.held && !before.held)) {
            InputEvent d = makeEvent(frame, kind, name);
            d.down = true;
            write(d);
        }
        if (now.released && !now.held) {
            InputEvent u = makeEvent(frame, kind, name);
            u.down = false;
            write(u);
        }
    };
    for (std::string_view name : Input::kButtons) {
        ButtonState now{input.getButton(name), input.getButtonDown(name), input.getButtonUp(name)};
        ButtonState before{last_.getButton(name)};
        edges(InputEvent::Kind::Button, name, now, before);
        last_.setButton(name, now.held);
    }
    for (std::string_view name : Input::kKeys) {
        // Keys have no edge flags to read; their held state is what the game reads.
        if (input.getKey(name) != last_.getKey(name)) {
            InputEvent k = makeEvent(frame, InputEvent::Kind::Key, name);
            k.down = input.getKey(name);
            write(k);
            last_.setKey(name, k.down);
        }
    }
    for (std::string_view name : Input::kScreenButtons) {
        edges(InputEvent::Kind::ScreenButton, name, input.screenButton(name),
              last_.screenButton(name));
        last_.setScreenButton(name, input.screenButton(name).held);
    }
    if (input.joystick() != last_.joystick()) {
        InputEvent j = makeEvent(frame, InputEvent::Kind::Joystick);
        j.point = input.joystick();
        write(j);
    }
    if (input.pointerPosition() != last_.pointerPosition() || input.pointerPressed() ||
        input.pointerHeld() != last_.pointerHeld()) {
        if (input.pointerPressed() && !input.pointerHeld()) {
            InputEvent p = makeEvent(frame, InputEvent::Kind::Pointer);
            p.point = input.pointerPosition();
            p.down = true;
            write(p);
        }
        InputEvent p = makeEvent(frame, InputEvent::Kind::Pointer);
        p.point = input.pointerPosition();
        p.down = input.pointerHeld();
        write(p);
    }
    for (const UiAction& a : uiActions) {
        InputEvent u =
            makeEvent(frame, a.isSlider ? InputEvent::Kind::Slider : InputEvent::Kind::Ui, a.path);
        u.value = a.value;
        write(u);
    }
    for (std::string_view name : Input::kAxes) {
        last_.setAxis(name, input.getAxisRaw(name));
    }
    last_.setJoystick(input.joystick());
    last_.setPointer(input.pointerPosition(), input.pointerHeld());
    last_.beginFrame();
}

}  // namespace engine
