#include "app/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "engine/WavHeader.h"

namespace app {
namespace {

bool g_deviceOpen = false;

bool openMixer(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void closeMixer() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

std::unique_ptr<engine::AudioDevice> openSdlAudio() {
    if (g_deviceOpen) {
        // SDL_mixer's output is process-wide: a second device would take over the first
        // one's buffers behind its back.
        engine::debugLog("audio: a sound device is already open; this one is silent");
        return std::make_unique<engine::NullAudioDevice>();
    }
    std::string error;
    if (!openMixer(error)) {
        // Without a sound card the default driver fails here. The override priority is
        // needed because SDL_AUDIODRIVER in the environment outranks a normal hint, and
        // that variable may be what named the driver that failed.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string dummyError;
        if (!openMixer(dummyError)) {
            engine::debugLog("audio: no sound device (" + error + "; dummy driver: " + dummyError +
                             ")");
            return std::make_unique<engine::NullAudioDevice>();
        }
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The mixer was asked for 16-bit samples without leave to change them, so SDL converts
    // to whatever the card takes; anything else here is a broken SDL_mixer.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS ||
        frequency <= 0 || channels < 1) {
        engine::debugLog("audio: the mixer opened in a format it was not asked for; no sound");
        closeMixer();
        return std::make_unique<engine::NullAudioDevice>();
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(frequency, channels));
    const char* driver = SDL_GetCurrentAudioDriver();
    engine::debugLog(std::string("audio: ") + (driver != nullptr ? driver : "unknown"));
    return device;
}

SdlAudioDevice::SdlAudioDevice(int frequency, int channels)
    : mixer_(channels), frequency_(frequency) {
    g_deviceOpen = true;
    // The voices are the engine mixer's, not SDL_mixer's channels: its channel mix adds
    // with clipping, where the engine's sum keeps headroom.
    Mix_AllocateChannels(0);
    Mix_HookMusic(&SdlAudioDevice::fill, this);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Unhooked under SDL's own lock, so no buffer is being mixed from this device after it.
    Mix_HookMusic(nullptr, nullptr);
    closeMixer();
    g_deviceOpen = false;
}

void SdlAudioDevice::fill(void* device, std::uint8_t* stream, int bytes) {
    auto& self = *static_cast<SdlAudioDevice*>(device);
    const std::lock_guard<std::mutex> lock(self.mutex_);
    const auto frameBytes = sizeof(std::int16_t) * static_cast<size_t>(self.mixer_.channels());
    // SDL hands out buffers of whole frames; the stream's bytes are 16-bit samples.
    self.mixer_.mix(reinterpret_cast<std::int16_t*>(stream),
                    static_cast<size_t>(std::max(bytes, 0)) / frameBytes);
}

int SdlAudioDevice::loadClip(const std::filesystem::path& path) {
    const std::string key = clipKey(path);
    if (const auto found = clipIds_.find(key); found != clipIds_.end()) {
        return found->second;
    }
    const int id = readClip(path, key);
    clipIds_.emplace(key, id);
    return id;
}

int SdlAudioDevice::readClip(const std::filesystem::path& path, const std::string& key) {
    std::string error;
    // The engine's own check first: the mixer takes a header without samples, or a data
    // chunk that claims more than the file holds, without a word, where the silent device
    // of a headless run refuses them. What the check lets through the mixer may still
    // refuse, and says why.
    if (!engine::readWavFile(path, error)) {
        refuseClip(key, std::move(error));
        return 0;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    if (chunk == nullptr) {
        refuseClip(key, std::string("SDL_mixer refuses it: ") + Mix_GetError());
        return 0;
    }
    // SDL_mixer has converted it to the output's rate, channels and 16-bit samples.
    std::vector<std::int16_t> samples(chunk->alen / sizeof(std::int16_t));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    const std::lock_guard<std::mutex> lock(mutex_);
    return mixer_.addClip(std::move(samples));
}

double SdlAudioDevice::clipLength(int clip) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<double>(mixer_.clipFrames(clip)) / frequency_;
}

int SdlAudioDevice::play(int clip, float volume, bool loop) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return mixer_.play(clip, volume, loop);
}

void SdlAudioDevice::stop(int voice) {
    const std::lock_guard<std::mutex> lock(mutex_);
    mixer_.stop(voice);
}

void SdlAudioDevice::pause(int voice) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (mixer_.isPlaying(voice)) {
        mixer_.pause(voice);
    }
}

void SdlAudioDevice::resume(int voice) {
    const std::lock_guard<std::mutex> lock(mutex_);
    mixer_.resume(voice);
}

void SdlAudioDevice::setVolume(int voice, float volume) {
    const std::lock_guard<std::mutex> lock(mutex_);
    mixer_.setVolume(voice, volume);
}

void SdlAudioDevice::setPan(int voice, float pan) {
    const std::lock_guard<std::mutex> lock(mutex_);
    mixer_.setPan(voice, pan);
}

bool SdlAudioDevice::isPlaying(int voice) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return mixer_.isPlaying(voice);
}

}  // namespace app
