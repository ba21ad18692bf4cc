#include "app/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/WavHeader.h"

namespace app {
namespace {

constexpr int kFirstChannels = 32;
// Past this many voices at once something is replaying a clip every frame; more channels
// would only make the mix louder and muddier.
constexpr size_t kMaxChannels = 256;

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

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The mixer's balance of one speaker, 0..255: full on its own side and at the centre.
Uint8 speakerLevel(float towardsIt) {
    const float level = std::clamp(1.0f + towardsIt, 0.0f, 1.0f);
    return static_cast<Uint8>(std::lround(level * 255.0f));
}

// Both at 255 takes the panning off the channel altogether.
void setChannelPan(int channel, float pan) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(channel, speakerLevel(-p), speakerLevel(p));
}

}  // namespace

std::unique_ptr<engine::AudioDevice> openSdlAudio() {
    if (g_deviceOpen) {
        // The mixer's channels are process-wide: a second device would stop and reuse the
        // first one's voices behind its back.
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
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    const char* driver = SDL_GetCurrentAudioDriver();
    engine::debugLog(std::string("audio: ") + (driver != nullptr ? driver : "unknown"));
    return device;
}

void SdlAudioDevice::FreeChunk::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

SdlAudioDevice::SdlAudioDevice() {
    g_deviceOpen = true;
    channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        bytesPerSecond_ =
            static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
}

int SdlAudioDevice::loadClip(const std::filesystem::path& path) {
    const std::string key = clipKey(path);
    if (const auto found = clipIds_.find(key); found != clipIds_.end()) {
        return found->second;
    }
    int id = 0;
    std::string error;
    // The engine's own check first: the mixer takes a header without samples, or a data
    // chunk that claims more than the file holds, without a word, where the silent device
    // of a headless run refuses them. What the check lets through the mixer may still
    // refuse, and says why.
    if (!engine::readWavFile(path, error)) {
        refuseClip(key, std::move(error));
    } else if (Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str())) {
        clips_.emplace_back(chunk);
        id = static_cast<int>(clips_.size());
    } else {
        refuseClip(key, std::string("SDL_mixer refuses it: ") + Mix_GetError());
    }
    clipIds_.emplace(key, id);
    return id;
}

double SdlAudioDevice::clipLength(int clip) const {
    const Mix_Chunk* chunk = chunkOf(clip);
    return chunk != nullptr && bytesPerSecond_ > 0.0 ? chunk->alen / bytesPerSecond_ : 0.0;
}

int SdlAudioDevice::play(int clip, float volume, bool loop) {
    Mix_Chunk* chunk = chunkOf(clip);
    if (chunk == nullptr) {
        return 0;
    }
    const int channel = freeChannel();
    if (channel < 0) {
        return 0;
    }
    // Set before the channel starts, so the first samples are not mixed at the volume of
    // whatever played there before.
    Mix_Volume(channel, mixerVolume(volume));
    // The mixer keeps a channel's panning from one chunk to the next: a voice starts
    // centred, whatever sounded on its channel before.
    setChannelPan(channel, 0.0f);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        return 0;
    }
    int& owner = channelVoice_[static_cast<size_t>(channel)];
    if (owner != 0) {
        voiceChannel_.erase(owner);
    }
    owner = nextVoice_++;
    voiceChannel_[owner] = channel;
    return owner;
}

void SdlAudioDevice::stop(int voice) {
    const int channel = channelOf(voice);
    if (channel < 0) {
        return;
    }
    Mix_HaltChannel(channel);
    channelVoice_[static_cast<size_t>(channel)] = 0;
    voiceChannel_.erase(voice);
}

void SdlAudioDevice::pause(int voice) {
    const int channel = channelOf(voice);
    if (channel >= 0 && Mix_Playing(channel) != 0) {
        Mix_Pause(channel);
    }
}

void SdlAudioDevice::resume(int voice) {
    const int channel = channelOf(voice);
    if (channel >= 0) {
        Mix_Resume(channel);
    }
}

void SdlAudioDevice::setVolume(int voice, float volume) {
    const int channel = channelOf(voice);
    if (channel >= 0) {
        Mix_Volume(channel, mixerVolume(volume));
    }
}

void SdlAudioDevice::setPan(int voice, float pan) {
    const int channel = channelOf(voice);
    if (channel >= 0) {
        setChannelPan(channel, pan);
    }
}

bool SdlAudioDevice::isPlaying(int voice) const {
    const int channel = channelOf(voice);
    // The mixer counts a paused channel as playing.
    return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

Mix_Chunk* SdlAudioDevice::chunkOf(int clip) const {
    if (clip <= 0 || clip > static_cast<int>(clips_.size())) {
        return nullptr;
    }
    return clips_[static_cast<size_t>(clip - 1)].get();
}

int SdlAudioDevice::channelOf(int voice) const {
    const auto found = voiceChannel_.find(voice);
    return found != voiceChannel_.end() ? found->second : -1;
}

int SdlAudioDevice::freeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 && channelVoice_.size() < kMaxChannels) {
        const auto wanted = std::min(channelVoice_.size() * 2, kMaxChannels);
        channelVoice_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(wanted))),
                             0);
        channel = Mix_GroupAvailable(-1);
    }
    return channel;
}

}  // namespace app
