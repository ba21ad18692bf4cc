#pragma once
// The tip box: once the level has started it types the level's tip one character at a time
// under a "Tip:" line, with a typing sound, keeps it a while, then hides it for good.

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class AudioSource;
class UiText;
}  // namespace engine

namespace ui {

/// Goes once through: waiting for the level to start (the box shows "Tip:" and a line
/// feed) -> typing, with writeSound playing -> complete, the sound stopped at the next GUI
/// pass -> hidden (the text component disabled) finalDelay later. A tip of n characters
/// is complete n * delayBetweenCharacters after the level has started; an empty tip is
/// complete at once and only "Tip:" stays for finalDelay. A character is a whole UTF-8
/// code point, never part of one.
class writeTextSlowly : public engine::Component {
public:
    /// Where the tip is typed. Designer-set.
    engine::Handle<engine::UiText> text;
    /// Pause after each typed character, s of game time.
    float delayBetweenCharacters = 0.1f;
    /// How long the whole tip stays before the box is hidden, s of game time.
    float finalDelay = 4.0f;
    /// The typing sound; a looping clip keeps it going for the whole tip. Designer-set.
    engine::Handle<engine::AudioSource> writeSound;
    /// The text to type; replaced by the level's tip before typing.
    std::string fullText =
        "this message will be displayed on the screen slowlyy and will trancate if needed";
    /// fullText has been taken from the level.
    bool textLoaded = false;
    /// Typing has been started.
    bool trigguered = false;
    /// The last character has been typed.
    bool doneWriting = false;
    /// The final delay is over; the box is hidden.
    bool done = false;

    /// A retry does not bring the tip back.
    void retry() {}

protected:
    void start() override;
    void onGui() override;

private:
    engine::Routine ShowText();
};

}  // namespace ui
