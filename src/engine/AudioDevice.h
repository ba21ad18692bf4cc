#pragma once
// Where sound goes. The world holds one; without a sound device (headless, tests) it is
// the silent NullAudioDevice, which still keeps every voice's state.

#include <filesystem>
#include <vector>

namespace engine {

/// A sound output: clips by id, voices (a clip playing) by id. Ids are > 0; 0 means
/// "none". The frame thread is the only caller.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Loads a WAV clip; 0 when it cannot be read.
    virtual int loadClip(const std::filesystem::path& path) = 0;
    /// Starts a clip; returns the voice, or 0 when nothing could be started.
    virtual int play(int clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    /// True while the voice sounds (not paused, not finished).
    virtual bool isPlaying(int voice) const = 0;
};

/// No sound; voices keep their state as a real device would, except that nothing ever
/// finishes on its own.
class NullAudioDevice final : public AudioDevice {
public:
    int loadClip(const std::filesystem::path& path) override;
    int play(int clip, float volume, bool loop) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;

private:
    struct Voice {
        bool playing = false;
    };
    int nextClip_ = 1;
    int nextVoice_ = 1;
    std::vector<Voice> voices_;
};

}  // namespace engine
