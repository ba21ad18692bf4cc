#pragma once
// An audio device for tests that records what AudioSource asks of it, the silent device
// doing the work: which clips were loaded, which voices started, stopped, and how loud.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"

namespace testing_support {

// Records what AudioSource asks of its device; the silent device does the work.
class RecordingDevice final : public engine::AudioDevice {
public:
    std::vector<std::string> calls;
    int lastVoice = 0;
    const engine::NullAudioDevice& silent() const { return inner_; }

    int loadClip(const std::filesystem::path& path) override {
        calls.push_back("load " + path.filename().string());
        return inner_.loadClip(path);
    }
    std::string clipError(const std::filesystem::path& path) const override {
        return inner_.clipError(path);
    }
    double clipLength(int clip) const override { return inner_.clipLength(clip); }
    int play(int clip, float volume, bool loop) override {
        const int voice = inner_.play(clip, volume, loop);
        calls.push_back("play " + std::to_string(voice));
        lastVoice = voice;
        return voice;
    }
    void stop(int voice) override {
        calls.push_back("stop " + std::to_string(voice));
        inner_.stop(voice);
    }
    void pause(int voice) override { inner_.pause(voice); }
    void resume(int voice) override { inner_.resume(voice); }
    void setVolume(int voice, float volume) override {
        calls.push_back("volume " + std::to_string(voice) + " " + std::to_string(volume));
        inner_.setVolume(voice, volume);
    }
    void setPan(int voice, float pan) override {
        calls.push_back("pan " + std::to_string(voice) + " " + std::to_string(pan));
        inner_.setPan(voice, pan);
    }
    bool isPlaying(int voice) const override { return inner_.isPlaying(voice); }
    void setGameTime(double seconds) override { inner_.setGameTime(seconds); }

private:
    engine::NullAudioDevice inner_;
};

}  // namespace testing_support
