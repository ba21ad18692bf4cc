#pragma once
// Where sound goes. The world holds one; without a sound device (headless, tests) it is
// the silent NullAudioDevice, which still keeps every voice's state.

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// A sound output: clips by id, voices (a clip playing) by id. Ids are > 0; 0 means
/// "none". Every call ignores 0 and ids the device never gave out. The frame thread is the
/// only caller. Game code reaches it through AudioSource, not directly.
class AudioDevice {
public:
    AudioDevice();
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Loads a WAV clip, once per path: asking again for a path gives the same id without
    /// reading the file again (0 again for a path that failed). 0 when the file is missing,
    /// cannot be read or is not a clip the device plays (see readWavFile); clipError then
    /// says why.
    virtual int loadClip(const std::filesystem::path& path) = 0;
    /// Why loadClip refused the clip at `path`, as a clause to follow its name ("there is no
    /// such file", "it has no data chunk"); empty for a path that loaded or was never asked
    /// for.
    virtual std::string clipError(const std::filesystem::path& path) const;
    /// Seconds the clip lasts when played once; 0 for an unknown clip.
    virtual double clipLength(int clip) const = 0;
    /// Starts a clip from its beginning at `volume` (0..1, clamped); `loop` repeats it until
    /// stopped. Returns the new voice, or 0 when nothing could be started.
    virtual int play(int clip, float volume, bool loop) = 0;
    /// Ends a voice for good: `resume` does not bring it back.
    virtual void stop(int voice) = 0;
    /// Holds a sounding voice where it is; no effect on a stopped or finished one.
    virtual void pause(int voice) = 0;
    /// Goes on from where `pause` held the voice; no effect unless it is paused.
    virtual void resume(int voice) = 0;
    /// 0..1, clamped.
    virtual void setVolume(int voice, float volume) = 0;
    /// Where between the speakers the voice sounds: -1 left only, 0 centred (full in both),
    /// 1 right only; clamped. Every voice starts centred.
    virtual void setPan(int voice, float pan) = 0;
    /// True while the voice sounds: false once paused, stopped or finished.
    virtual bool isPlaying(int voice) const = 0;

    /// Tells the device the game time (seconds). A device that plays in real time ignores
    /// it; the silent one finishes a voice once its clip's length of game time has passed
    /// while it was not paused. AudioSource passes it before each call; passing the same
    /// time again changes nothing.
    virtual void setGameTime(double seconds);

    /// Different for every device made in this process, so a holder of ids can tell
    /// whether they came from the device the world holds now.
    std::uint64_t serial() const { return serial_; }

protected:
    /// The key a path's clip is cached under: the same file named two ways is one clip.
    static std::string clipKey(const std::filesystem::path& path);
    /// Keeps why the clip under `key` was refused, for clipError.
    void refuseClip(const std::string& key, std::string why);

private:
    std::uint64_t serial_;
    std::unordered_map<std::string, std::string> clipErrors_;
};

/// No sound; voices keep their state as a real device would, with game time in place of
/// the sound card's clock (see setGameTime). A clip loads when readWavFile takes its file.
class NullAudioDevice final : public AudioDevice {
public:
    int loadClip(const std::filesystem::path& path) override;
    double clipLength(int clip) const override;
    int play(int clip, float volume, bool loop) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;
    void setPan(int voice, float pan) override;
    bool isPlaying(int voice) const override;
    void setGameTime(double seconds) override;

    /// What the voice would sound at on a sound card, as last set (clamped); 0 once it has
    /// been stopped or has finished. For checking what the game asks of its sound.
    float volume(int voice) const;
    float pan(int voice) const;

private:
    struct Voice {
        double remaining;  // seconds of the clip still to sound
        bool loop;
        bool paused;
        float volume;
        float pan = 0.0f;
    };
    std::unordered_map<std::string, int> clipIds_;
    std::vector<double> clipLengths_;        // by clip id - 1
    std::unordered_map<int, Voice> voices_;  // stopped and finished voices are dropped
    int nextVoice_ = 1;
    double now_ = 0.0;
};

}  // namespace engine
