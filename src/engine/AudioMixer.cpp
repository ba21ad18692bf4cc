#include "engine/AudioMixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr int kMostChannels = 8;
constexpr float kFullScale = 32768.0f;

// Headroom first: the shipped clips peak at -1 dB, so a lone one at full volume comes out
// near -3 dB and two at once still mostly pass under the knee.
constexpr float kMasterGain = 0.8f;
// Where the limiter starts to bend the level, and what it bends it towards. The ceiling is
// under full scale so that even a rounded sample of a huge sum never reaches 32767.
constexpr float kKnee = 0.75f;
constexpr float kCeiling = 0.98f;

}  // namespace

AudioMixer::AudioMixer(int channels) : channels_(std::clamp(channels, 1, kMostChannels)) {
    voices_.reserve(kMaxVoices);
}

int AudioMixer::addClip(std::vector<std::int16_t> samples) {
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels_));
    clips_.push_back(std::move(samples));
    return static_cast<int>(clips_.size());
}

std::size_t AudioMixer::clipFrames(int clip) const {
    if (clip <= 0 || clip > static_cast<int>(clips_.size())) {
        return 0;
    }
    return clips_[static_cast<std::size_t>(clip - 1)].size() / static_cast<std::size_t>(channels_);
}

int AudioMixer::play(int clip, float volume, bool loop) {
    if (clip <= 0 || clip > static_cast<int>(clips_.size()) || voices_.size() >= kMaxVoices) {
        return 0;
    }
    const int id = nextVoice_++;
    voices_.push_back(Voice{id, clip, 0, std::clamp(volume, 0.0f, 1.0f), 0.0f, loop, false});
    return id;
}

void AudioMixer::stop(int voice) {
    if (const Voice* v = find(voice)) {
        voices_.erase(voices_.begin() + (v - voices_.data()));
    }
}

void AudioMixer::pause(int voice) {
    if (Voice* v = find(voice)) {
        v->paused = true;
    }
}

void AudioMixer::resume(int voice) {
    if (Voice* v = find(voice)) {
        v->paused = false;
    }
}

void AudioMixer::setVolume(int voice, float volume) {
    if (Voice* v = find(voice)) {
        v->volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void AudioMixer::setPan(int voice, float pan) {
    if (Voice* v = find(voice)) {
        v->pan = std::clamp(pan, -1.0f, 1.0f);
    }
}

bool AudioMixer::isPlaying(int voice) const {
    const Voice* v = find(voice);
    // A one-shot is dropped in the mix that plays its last frame, so one still listed has
    // frames to go, except an empty clip, which has none from the start.
    return v != nullptr && !v->paused && (v->loop || v->frame < clipFrames(v->clip));
}

void AudioMixer::mix(std::int16_t* out, std::size_t frames) {
    const std::size_t samples = frames * static_cast<std::size_t>(channels_);
    sum_.assign(samples, 0.0f);
    // Voices are summed in the order they started, the same order every time: the mix of a
    // given set of calls is the same to the bit.
    std::size_t kept = 0;
    for (Voice& v : voices_) {
        if (addVoice(v, frames)) {
            voices_[kept++] = v;
        }
    }
    voices_.resize(kept);
    for (std::size_t i = 0; i < samples; ++i) {
        out[i] = static_cast<std::int16_t>(std::lround(master(sum_[i]) * kFullScale));
    }
}

bool AudioMixer::addVoice(Voice& voice, std::size_t frames) {
    const std::vector<std::int16_t>& clip = clips_[static_cast<std::size_t>(voice.clip - 1)];
    const std::size_t length = clipFrames(voice.clip);
    if (voice.paused) {
        return true;
    }
    if (length == 0) {
        return voice.loop;  // an empty loop sounds nothing for as long as it is kept
    }
    std::array<float, kMostChannels> gains{};
    channelGains(voice, gains.data());
    const auto width = static_cast<std::size_t>(channels_);
    for (std::size_t f = 0; f < frames; ++f) {
        if (voice.frame >= length) {
            if (!voice.loop) {
                return false;
            }
            voice.frame = 0;
        }
        const std::int16_t* in = &clip[voice.frame * width];
        float* to = &sum_[f * width];
        for (std::size_t c = 0; c < width; ++c) {
            to[c] += static_cast<float>(in[c]) / kFullScale * gains[c];
        }
        ++voice.frame;
    }
    return voice.loop || voice.frame < length;
}

void AudioMixer::channelGains(const Voice& voice, float* gains) const {
    for (int c = 0; c < channels_; ++c) {
        gains[c] = voice.volume;
    }
    if (channels_ >= 2) {
        gains[0] = voice.volume * std::clamp(1.0f - voice.pan, 0.0f, 1.0f);
        gains[1] = voice.volume * std::clamp(1.0f + voice.pan, 0.0f, 1.0f);
    }
}

float AudioMixer::master(float sum) {
    const float level = std::abs(sum) * kMasterGain;
    if (level <= kKnee) {
        return sum * kMasterGain;
    }
    // Past the knee the level rises as u / (1 + u) of the room left under the ceiling:
    // at the knee it keeps the slope it came with, and however loud the sum it stays under
    // the ceiling. Plain arithmetic, so every machine mixes the same samples.
    const float room = kCeiling - kKnee;
    const float u = (level - kKnee) / room;
    const float bent = kKnee + room * u / (1.0f + u);
    return sum < 0.0f ? -bent : bent;
}

AudioMixer::Voice* AudioMixer::find(int voice) {
    return const_cast<Voice*>(std::as_const(*this).find(voice));
}

const AudioMixer::Voice* AudioMixer::find(int voice) const {
    const auto found = std::find_if(voices_.begin(), voices_.end(),
                                    [voice](const Voice& v) { return v.id == voice; });
    return found != voices_.end() ? &*found : nullptr;
}

}  // namespace engine
