// Fuzz target: the bytes of one input script (JSON Lines). Each input is parsed as
// `--input` parses it; a script that is accepted is played frame by frame into an Input, and
// every event must come back as itself through the line a recording writes for it, since a
// recording replays as a script.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Input.h"
#include "engine/InputScript.h"

namespace {

bool sameEvent(const engine::InputEvent& a, const engine::InputEvent& b) {
    return a.frame == b.frame && a.kind == b.kind && a.name == b.name && a.value == b.value &&
           a.down == b.down && a.point == b.point && a.dt == b.dt && a.optional == b.optional;
}

// The event's recorded line reads back as the same event.
void checkRoundTrip(const engine::InputEvent& event) {
    std::string error;
    const auto again = engine::parseInputScript(engine::formatInputEvent(event), error);
    if (!again || again->events.size() != 1 || !sameEvent(again->events[0], event)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    std::optional<engine::InputScript> script = engine::parseInputScript(text, error);
    if (!script) {
        if (error.empty()) {
            std::abort();  // a refusal must say why
        }
        return 0;
    }
    for (const engine::InputEvent& event : script->events) {
        checkRoundTrip(event);
    }
    engine::ScriptedInput playback(std::move(*script));
    engine::Input input;
    // Only the frames that have events: a script's frames run up to 2^53.
    for (const engine::InputEvent& event : playback.script().events) {
        input.beginFrame();
        playback.apply(event.frame, input);
        (void)playback.deltaFor(event.frame);
        (void)playback.windowAt(event.frame);
    }
    return 0;
}
