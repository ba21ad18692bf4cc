#include "game/LevelHold.h"

#include "engine/AudioSource.h"
#include "engine/World.h"

namespace game {

void LevelHold::set(Reason reason, bool holds) {
    const bool wasHeld = any();
    reasons_ = holds ? reasons_ | bit(reason) : reasons_ & ~bit(reason);
    if (!wasHeld && any()) {
        stop();
    } else if (wasHeld && !any()) {
        run();
    }
}

// Music and voices play in real time on a sound card: they would run on past the frozen
// level, and no update would be left to stop a footstep loop.
void LevelHold::stop() {
    world_.setPaused(true);
    heldSounds_.clear();
    for (engine::AudioSource* sound : world_.findComponents<engine::AudioSource>(true)) {
        if (sound->isPlaying()) {
            sound->pause();
            heldSounds_.emplace_back(sound);
        }
    }
}

void LevelHold::run() {
    world_.setPaused(false);
    for (const engine::Handle<engine::AudioSource>& sound : heldSounds_) {
        if (sound) {
            sound->unPause();
        }
    }
    heldSounds_.clear();
}

}  // namespace game
