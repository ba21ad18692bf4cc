#pragma once
// Sound through SDL2_mixer: the sound card when there is one, SDL's dummy driver when not.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioDevice.h"

struct Mix_Chunk;

namespace app {

/// Opens SDL's audio subsystem and the mixer. When the default driver cannot open a device
/// (no sound card), it tries again with SDL's "dummy" driver, which plays in real time
/// without output, so voices still start, sound and finish. Writes "audio: <driver>" to
/// the debug log when open. If even that fails it logs why and returns a NullAudioDevice.
/// One SDL device is open at a time: while one lives, this returns a NullAudioDevice.
std::unique_ptr<engine::AudioDevice> openSdlAudio();

/// An AudioDevice over SDL2_mixer's channels, made by openSdlAudio. Every clip is a
/// mixer chunk loaded once per path; every voice is one channel. More channels are
/// allocated when all are busy, up to a limit past which play returns 0. A pan is the
/// channel's balance: the far speaker fades, the near one stays full. Closing it
/// (destroying it) halts every voice and shuts the mixer and SDL's audio subsystem.
class SdlAudioDevice final : public engine::AudioDevice {
public:
    ~SdlAudioDevice() override;

    int loadClip(const std::filesystem::path& path) override;
    double clipLength(int clip) const override;
    int play(int clip, float volume, bool loop) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;
    void setPan(int voice, float pan) override;
    bool isPlaying(int voice) const override;

private:
    friend std::unique_ptr<engine::AudioDevice> openSdlAudio();
    SdlAudioDevice();

    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const;
    };
    Mix_Chunk* chunkOf(int clip) const;
    /// The channel the voice still owns, or -1 when it has been stopped or its channel has
    /// gone to a newer voice.
    int channelOf(int voice) const;
    int freeChannel();

    std::unordered_map<std::string, int> clipIds_;
    std::vector<std::unique_ptr<Mix_Chunk, FreeChunk>> clips_;  // by clip id - 1
    std::vector<int> channelVoice_;  // the voice last started on each channel
    std::unordered_map<int, int> voiceChannel_;
    int nextVoice_ = 1;
    double bytesPerSecond_ = 0.0;  // of the mixer's output format, which chunks are kept in
};

}  // namespace app
