#pragma once
// The game's own mix: every voice summed into one 16-bit output, through a master stage
// that keeps the sum from clipping.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Voices of clips summed into interleaved signed 16-bit frames. Knows no sound card: a
/// device (SdlAudioDevice) feeds it clips in its output format and asks it for each buffer,
/// and tests ask it directly. Deterministic: the same calls give the same samples.
///
/// The sum goes through `master`: a master gain of 0.8 for headroom, then, above 0.75 of
/// full scale, a soft limiter that bends the level towards a ceiling of 0.98 of full scale
/// and never reaches it. A lone clip at full volume (the game's clips peak at -1 dB) stays
/// under the knee, so it only comes out 0.8 as loud, unshaped; only a loud sum is bent.
/// The limiter has no memory, so a quiet scene after a loud one is not pumped down.
///
/// Not thread-safe: a device that mixes on its own thread locks around every call.
class AudioMixer {
public:
    /// The most voices sounding at once; play refuses more. Past this many something is
    /// replaying a clip every frame, and more would only make the mix muddier.
    static constexpr std::size_t kMaxVoices = 256;

    /// `channels` samples a frame (1 to 8). With two or more, a voice's pan sets the first
    /// (left) and second (right); any others get its volume.
    explicit AudioMixer(int channels);

    int channels() const { return channels_; }

    /// Takes a clip's samples, interleaved in this mixer's channel count (a partial frame
    /// at the end is dropped). Returns its id, > 0.
    int addClip(std::vector<std::int16_t> samples);
    /// Frames in the clip; 0 for an unknown one.
    std::size_t clipFrames(int clip) const;

    /// Starts a clip from its first frame at `volume` (0..1, clamped), centred. Returns the
    /// voice, > 0, or 0 for an unknown clip or when kMaxVoices are sounding.
    int play(int clip, float volume, bool loop);
    /// Each of these ignores 0 and voices that have been stopped or have finished.
    void stop(int voice);
    /// Holds a sounding voice where it is.
    void pause(int voice);
    /// Goes on from where pause held it.
    void resume(int voice);
    void setVolume(int voice, float volume);
    /// -1 left only, 0 centred (full in both), 1 right only; clamped. The far side fades,
    /// the near one stays full.
    void setPan(int voice, float pan);
    /// Started, not stopped, not paused, and (unless it loops) not yet played to its end.
    bool isPlaying(int voice) const;
    /// Voices started and not yet stopped or finished, paused ones included.
    std::size_t voiceCount() const { return voices_.size(); }

    /// Writes `frames` frames of the mix to `out` and moves every sounding voice on by as
    /// much; a voice that plays to its end (and does not loop) is done.
    void mix(std::int16_t* out, std::size_t frames);

    /// The master stage for one summed sample, in full scales (1.0 = 32768): the master
    /// gain, then the soft limiter. Odd and rising; its magnitude stays under 0.98.
    static float master(float sum);

private:
    struct Voice {
        int id;
        int clip;
        std::size_t frame;  // the next frame of the clip to sound
        float volume;
        float pan;
        bool loop;
        bool paused;
    };
    Voice* find(int voice);
    const Voice* find(int voice) const;
    /// Adds what the voice sounds over the next `frames` frames to sum_; false once it has
    /// played to its end.
    bool addVoice(Voice& voice, std::size_t frames);
    /// The voice's gain on each output channel.
    void channelGains(const Voice& voice, float* gains) const;

    int channels_;
    std::vector<std::vector<std::int16_t>> clips_;  // by clip id - 1
    std::vector<Voice> voices_;
    std::vector<float> sum_;  // the current buffer's sum, kept so mixing does not allocate
    int nextVoice_ = 1;
};

}  // namespace engine
