#pragma once
// Sound through SDL: the sound card when there is one, SDL's dummy driver when not.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/AudioDevice.h"
#include "engine/AudioMixer.h"

namespace app {

/// Opens SDL's audio subsystem and the mixer. When the default driver cannot open a device
/// (no sound card), it tries again with SDL's "dummy" driver, which plays in real time
/// without output, so voices still start, sound and finish. Writes "audio: <driver>" to
/// the debug log when open. If even that fails it logs why and returns a NullAudioDevice.
/// One SDL device is open at a time: while one lives, this returns a NullAudioDevice.
std::unique_ptr<engine::AudioDevice> openSdlAudio();

/// An AudioDevice that plays the engine's AudioMixer on SDL's audio thread, made by
/// openSdlAudio. SDL_mixer opens the device and reads each clip, once per path, converted
/// to the output's format; the sum of the voices, with its headroom and limiter, is the
/// engine's, so no sum of clips clips (see AudioMixer). Up to AudioMixer::kMaxVoices
/// voices sound at once; past that play returns 0. Closing it (destroying it) silences
/// every voice and shuts the mixer and SDL's audio subsystem.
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
    SdlAudioDevice(int frequency, int channels);
    /// SDL's audio thread asks for each buffer here.
    static void fill(void* device, std::uint8_t* stream, int bytes);
    /// The clip's samples as SDL_mixer converts them, or 0 with the reason kept.
    int readClip(const std::filesystem::path& path, const std::string& key);

    // The audio thread mixes while the frame thread starts and stops voices.
    mutable std::mutex mutex_;
    engine::AudioMixer mixer_;
    int frequency_;
    std::unordered_map<std::string, int> clipIds_;
};

}  // namespace app
