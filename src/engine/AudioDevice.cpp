/*
 * Gives sound outputs a serial and a record of refused clips, and implements a silent output that
 * runs its voices on game time. A clip's id is its place, from 1, in the table of lengths.
 * Starting a voice copies that length as time left; each later game time counts it down and drops
 * the voice when none remains. Calls on a dropped voice find no entry and change nothing.
 */
#include "engine/AudioDevice.h"

#include <algorithm>
#include <atomic>

#include "engine/WavHeader.h"

namespace engine {
namespace {

// Counts from 1, so no device has serial 0; the atomic keeps serials distinct even if devices are
// made on several threads.
std::uint64_t nextDeviceSerial() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

AudioDevice::AudioDevice() : serial_(nextDeviceSerial()) {}

void AudioDevice::setGameTime(double /*seconds*/) {}

std::string AudioDevice::clipError(const std::filesystem::path& path) const {
    const auto found = clipErrors_.find(clipKey(path));
    return found != clipErrors_.end() ? found->second : std::string();
}

// Works on the text alone, not the disk: "a/./b.wav" and "a/x/../b.wav" both give "a/b.wav", but a
// relative and an absolute path stay two keys.
std::string AudioDevice::clipKey(const std::filesystem::path& path) {
    return path.lexically_normal().generic_string();
}

void AudioDevice::refuseClip(const std::string& key, std::string why) {
    clipErrors_[key] = std::move(why);
}

int NullAudioDevice::loadClip(const std::filesystem::path& path) {
    const std::string key = clipKey(path);
    if (const auto found = clipIds_.find(key); found != clipIds_.end()) {
        return found->second;
    }
    int id = 0;
    std::string error;
    // Only the header is read: the silent device needs to know that the file is a clip and
    // how long it lasts, not its samples.
    if (const auto header = readWavFile(path, error)) {
        clipLengths_.push_back(header->seconds());
        id = static_cast<int>(clipLengths_.size());
    } else {
        refuseClip(key, std::move(error));
    }
    clipIds_.emplace(key, id);
    return id;
}

double NullAudioDevice::clipLength(int clip) const {
    if (clip <= 0 || clip > static_cast<int>(clipLengths_.size())) {
        return 0.0;
    }
    return clipLengths_[static_cast<size_t>(clip - 1)];
}

int NullAudioDevice::play(int clip, float volume, bool loop) {
    if (clip <= 0 || clip > static_cast<int>(clipLengths_.size())) {
        return 0;
    }
    // Counts up instead of reusing numbers, so a stale id cannot reach a newer voice.
    const int voice = nextVoice_++;
    voices_.emplace(voice, Voice{clipLength(clip), loop, false, std::clamp(volume, 0.0f, 1.0f)});
    return voice;
}

void NullAudioDevice::stop(int voice) {
    voices_.erase(voice);
}

void NullAudioDevice::pause(int voice) {
    if (const auto found = voices_.find(voice); found != voices_.end()) {
        found->second.paused = true;
    }
}

void NullAudioDevice::resume(int voice) {
    if (const auto found = voices_.find(voice); found != voices_.end()) {
        found->second.paused = false;
    }
}

void NullAudioDevice::setVolume(int voice, float volume) {
    if (const auto found = voices_.find(voice); found != voices_.end()) {
        found->second.volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void NullAudioDevice::setPan(int voice, float pan) {
    if (const auto found = voices_.find(voice); found != voices_.end()) {
        found->second.pan = std::clamp(pan, -1.0f, 1.0f);
    }
}

float NullAudioDevice::volume(int voice) const {
    const auto found = voices_.find(voice);
    return found != voices_.end() ? found->second.volume : 0.0f;
}

float NullAudioDevice::pan(int voice) const {
    const auto found = voices_.find(voice);
    return found != voices_.end() ? found->second.pan : 0.0f;
}

bool NullAudioDevice::isPlaying(int voice) const {
    const auto found = voices_.find(voice);
    // A one-shot of a zero-length clip stays listed until time next advances, yet must not count
    // as sounding.
    return found != voices_.end() && !found->second.paused &&
           (found->second.loop || found->second.remaining > 0.0);
}

void NullAudioDevice::setGameTime(double seconds) {
    const double elapsed = seconds - now_;
    // Stored even when time runs backwards, so the next step starts there: 5, then 2, then 3 takes
    // off one second.
    now_ = seconds;
    if (elapsed <= 0.0) {
        return;
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused && !v.loop) {
            v.remaining -= elapsed;
        }
        // Erasing yields the following iterator, so the walk stays valid; 0.5 s left minus 0.6 s
        // elapsed drops the voice.
        it = !v.loop && v.remaining <= 0.0 ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace engine
