/*
 * Shows the guard's text in a bubble over its head and plays its voice clips, both driven by
 * fields that other code fills in. doBubble reads bubbleCurrentText, makes the bubble object on
 * first need and afterwards only shows, moves or hides it. doAudio reads a clip name from
 * audioPlay, silences the guard through StopAllaudio and starts that clip. A request must
 * therefore be in its field before the matching method runs.
 */
#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/Chatbubble3D.h"
#include "guards/EvilGard.h"

namespace guards {

void EvilGard::doBubble(bool haveExclmationMark) {
    if (!chatbubble3D) {
        // Without a template there is nothing to show, and since the handle stays empty the next
        // call tries again.
        if (!bubbleModel) {
            return;
        }
        engine::GameObject& bubble = world().instantiate(
            bubbleModel, game::InGameManager::GetInstance(world())->getBubbleContainer());
        bubble.setActive(true);
        bubble.transform().setLocalEulerAngles(engine::Vec3(0.0f));
        bubble.transform().setLocalPosition(engine::Vec3(0.0f));
        bubble.transform().setLocalScale(engine::Vec3(1.0f));
        chatbubble3D = &bubble;
        chatbubble3DComponant = bubble.getComponent<Chatbubble3D>();
        if (chatbubble3DComponant) {
            chatbubble3DComponant->init();
        }
    }
    if (bubbleCurrentText.empty()) {
        chatbubble3D->setActive(false);
    } else {
        chatbubble3D->setActive(true);
        if (chatbubble3DComponant) {
            chatbubble3DComponant->setText(bubbleCurrentText);
        }
        // The bubble hangs under a shared container rather than under the guard, so it has to be
        // moved to the head on each call with text.
        if (bubbleLocation) {
            chatbubble3D->transform().setPosition(bubbleLocation->transform().position());
        }
    }
    if (!haveExclmationMark && chatbubble3DComponant) {
        chatbubble3DComponant->enableMark(false);
    }
}

void EvilGard::doAudio() {
    if (audioPlay.empty()) {
        return;
    }
    const std::pair<const char*, engine::AudioSource*> voices[] = {
        {"StopAudio", StopAudio.get()}, {"IGoAudio", IGoAudio.get()}, {"OkiAudio", OkiAudio.get()},
        {"NoAudio", NoAudio.get()},     {"HoldOn", HoldOn.get()},
    };
    const auto named = std::find_if(std::begin(voices), std::end(voices),
                                    [this](const auto& v) { return audioPlay == v.first; });
    if (named == std::end(voices)) {
        // A name no clip has plays nothing, and stays for whoever set it to see.
        return;
    }
    // Silencing the other clips first keeps the guard from speaking over itself.
    StopAllaudio();
    if (named->second != nullptr) {
        named->second->play();
    }
    // The name is recorded and cleared even if its clip is unset, so one request is handled once
    // and not repeated on later steps.
    lastAudioPlayed = audioPlay;
    audioPlay.clear();
}

void EvilGard::StopAllaudio() {
    for (engine::AudioSource* voice :
         {OkiAudio.get(), IGoAudio.get(), StopAudio.get(), NoAudio.get(), HoldOn.get()}) {
        if (voice != nullptr && voice->isPlaying()) {
            voice->stop();
        }
    }
}

}  // namespace guards
