#include "ui/writeTextSlowly.h"

#include <cmath>
#include <cstddef>

#include "engine/AudioSource.h"
#include "engine/UiText.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"

namespace ui {

namespace {

/// Bytes of the UTF-8 character that starts at `at`: a lead byte and its continuation
/// bytes, so a tip in any language is never shown with half a letter.
std::size_t characterLength(const std::string& s, std::size_t at) {
    std::size_t end = at + 1;
    while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0u) == 0x80u) {
        ++end;
    }
    return end - at;
}

/// A designer's float delay as the decimal seconds it was written as. 0.1f is
/// 0.10000000149 s: waited as such, each character would miss the frame that ends its 0.1 s
/// by a hair and slip to the next one, and a tip of 30 characters would take 3.5 s at 60
/// frames/s instead of 3.
double designerSeconds(float seconds) {
    constexpr double kResolution = 1e6;  // microseconds
    return std::round(static_cast<double>(seconds) * kResolution) / kResolution;
}

}  // namespace

void writeTextSlowly::start() {
    if (text) {
        text->text = "Tip:\n";
    }
    done = false;
}

void writeTextSlowly::onGui() {
    const game::InGameManager* hub = game::InGameManager::GetInstance(world());
    if (!hub->gameStarted()) {
        return;
    }
    if (!textLoaded) {
        fullText = hub->mapMakerWFC->currentTipsMsg;
        textLoaded = true;
    }
    if (doneWriting && writeSound && writeSound->isPlaying()) {
        writeSound->stop();
    }
    if (done && text) {
        text->setEnabled(false);
    }
    if (trigguered || done) {
        return;
    }
    trigguered = true;
    if (writeSound) {
        writeSound->play();
    }
    startRoutine(ShowText());
}

engine::Routine writeTextSlowly::ShowText() {
    for (std::size_t i = 0; i < fullText.size();) {
        const std::size_t length = characterLength(fullText, i);
        if (text) {
            text->text.append(fullText, i, length);
        }
        i += length;
        co_await engine::WaitSeconds{designerSeconds(delayBetweenCharacters)};
    }
    doneWriting = true;
    co_await engine::WaitSeconds{designerSeconds(finalDelay)};
    done = true;
    fullText.clear();
}

}  // namespace ui
