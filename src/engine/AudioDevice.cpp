#include "engine/AudioDevice.h"

namespace engine {

int NullAudioDevice::loadClip(const std::filesystem::path& /*path*/) { return nextClip_++; }

int NullAudioDevice::play(int clip, float /*volume*/, bool /*loop*/) {
    if (clip <= 0) {
        return 0;
    }
    voices_.push_back({true});
    return nextVoice_++;
}

void NullAudioDevice::stop(int voice) {
    if (voice > 0 && voice <= static_cast<int>(voices_.size())) {
        voices_[static_cast<size_t>(voice - 1)].playing = false;
    }
}

void NullAudioDevice::pause(int voice) { stop(voice); }

void NullAudioDevice::resume(int voice) {
    if (voice > 0 && voice <= static_cast<int>(voices_.size())) {
        voices_[static_cast<size_t>(voice - 1)].playing = true;
    }
}

void NullAudioDevice::setVolume(int /*voice*/, float /*volume*/) {}

bool NullAudioDevice::isPlaying(int voice) const {
    return voice > 0 && voice <= static_cast<int>(voices_.size()) && voices_[static_cast<size_t>(voice - 1)].playing;
}

}  // namespace engine
