#include "engine/AudioSource.h"

#include <algorithm>
#include <filesystem>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}
}  // namespace

void AudioSource::play() {
    AudioDevice& d = device();
    if (hasVoiceOn(d)) {
        d.stop(voice_);
    }
    const Hearing h = heard();
    const int c = clipOn(d);
    voice_ = c != 0 ? d.play(c, h.gain, loop) : 0;
    playedVolume_ = h.gain;
    playedPan_ = 0.0f;
    if (voice_ != 0 && h.pan != 0.0f) {
        d.setPan(voice_, h.pan);
        playedPan_ = h.pan;
    }
    voiceDevice_ = d.serial();
    voiceLoops_ = loop;
    paused_ = false;
}

void AudioSource::stop() {
    AudioDevice& d = device();
    if (hasVoiceOn(d)) {
        d.stop(voice_);
    }
    voice_ = 0;
    paused_ = false;
}

void AudioSource::pause() {
    AudioDevice& d = device();
    if (hasVoiceOn(d) && d.isPlaying(voice_)) {
        d.pause(voice_);
        paused_ = true;
    }
}

void AudioSource::unPause() {
    AudioDevice& d = device();
    if (paused_ && hasVoiceOn(d)) {
        d.resume(voice_);
    }
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    const AudioDevice& d = device();
    return hasVoiceOn(d) && d.isPlaying(voice_);
}

void AudioSource::awake() {
    if (playOnAwake && enabled()) {
        playedOnAwake_ = true;
        play();
    }
}

void AudioSource::start() {
    if (playOnAwake && !playedOnAwake_) {
        playedOnAwake_ = true;
        play();
    }
}

void AudioSource::update() {
    AudioDevice& d = world().audio();
    if (voice_ != 0 && voiceDevice_ != d.serial()) {
        // The app opens the sound card after the world exists, so the first scene's music
        // may have started on the silent device; it has to go on where it can be heard.
        if (voiceLoops_ && !paused_) {
            play();
        } else {
            voice_ = 0;
            paused_ = false;
        }
        return;
    }
    // A finished spatial voice is not placed again: no listener lookup for it each frame.
    if (!hasVoiceOn(d) || (spatial && !paused_ && !d.isPlaying(voice_))) {
        return;
    }
    const Hearing h = heard();
    if (h.gain != playedVolume_) {
        playedVolume_ = h.gain;
        d.setVolume(voice_, h.gain);
    }
    if (h.pan != playedPan_) {
        playedPan_ = h.pan;
        d.setPan(voice_, h.pan);
    }
}

void AudioSource::onDestroy() {
    AudioDevice& d = world().audio();
    if (hasVoiceOn(d)) {
        d.stop(voice_);
    }
    voice_ = 0;
}

AudioDevice& AudioSource::device() const {
    // The silent device has no clock of its own; game time is what finishes its clips.
    AudioDevice& d = world().audio();
    d.setGameTime(world().time().frameTime());
    return d;
}

bool AudioSource::hasVoiceOn(const AudioDevice& device) const {
    return voice_ != 0 && voiceDevice_ == device.serial();
}

Hearing AudioSource::heard() {
    Hearing h;
    if (spatial) {
        if (const AudioListener* ears = AudioListener::active(world())) {
            h = ears->hear(transform().position(), minDistance, maxDistance);
        }
    }
    h.gain *= clampVolume(volume) * world().service<AudioMix>().gain(group);
    return h;
}

int AudioSource::clipOn(AudioDevice& device) {
    if (clipDevice_ == device.serial() && loadedClip_ == clip) {
        return clipId_;
    }
    loadedClip_ = clip;
    clipDevice_ = device.serial();
    const std::filesystem::path path = world().files().dataFolder() / clip;
    clipId_ = clip.empty() ? 0 : device.loadClip(path);
    if (clipId_ == 0) {
        reportMissing(clip.empty() ? std::string() : device.clipError(path));
    }
    return clipId_;
}

void AudioSource::reportMissing(const std::string& why) {
    // Once per path, not once per play: a guard may try its missing line every few seconds.
    if (reportedClip_ == clip) {
        return;
    }
    reportedClip_ = clip;
    if (clip.empty()) {
        debugLog("audio: no clip set for " + gameObject().path());
    } else {
        // Missing or broken alike, by name and with the reason, so a level author can tell
        // a typing slip from a clip that needs making again.
        debugLog("audio: cannot load " + (world().files().dataFolder() / clip).generic_string() +
                 " for " + gameObject().path() + (why.empty() ? "" : ": " + why));
    }
}

}  // namespace engine
