#include "engine/AudioDevice.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <fstream>
#include <optional>

#include "engine/Files.h"

namespace engine {
namespace {

std::uint64_t nextDeviceSerial() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

std::uint32_t readLe(std::istream& in, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::failbit);
            return 0;
        }
        value |= static_cast<std::uint32_t>(c) << (8 * i);
    }
    return value;
}

bool readTag(std::istream& in, const char* expected) {
    std::array<char, 4> tag{};
    return in.read(tag.data(), tag.size()) && std::memcmp(tag.data(), expected, tag.size()) == 0;
}

// Only the header is read: the silent device needs to know that the file is a clip and how
// long it lasts, not its samples.
std::optional<double> wavFileLength(const std::filesystem::path& path) {
    if (!Files::isRegularFile(path)) {
        return std::nullopt;  // a named pipe would hold the frame until something wrote it
    }
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in || !readTag(in, "RIFF")) {
        return std::nullopt;
    }
    readLe(in, 4);
    if (!readTag(in, "WAVE")) {
        return std::nullopt;
    }
    std::uint32_t rate = 0;
    std::uint32_t blockAlign = 0;
    for (;;) {
        std::array<char, 4> id{};
        if (!in.read(id.data(), id.size())) {
            return std::nullopt;
        }
        const std::uint32_t size = readLe(in, 4);
        if (!in) {
            return std::nullopt;
        }
        if (std::memcmp(id.data(), "fmt ", 4) == 0) {
            const std::uint32_t format = readLe(in, 2);
            const std::uint32_t channels = readLe(in, 2);
            rate = readLe(in, 4);
            readLe(in, 4);  // byte rate: some writers get it wrong, the block size is enough
            blockAlign = readLe(in, 2);
            // PCM, IEEE float, or the extensible header that wraps either.
            const bool known = format == 1 || format == 3 || format == 0xFFFE;
            if (!in || !known || channels == 0 || rate == 0 || blockAlign == 0 || size < 14) {
                return std::nullopt;
            }
            in.seekg(static_cast<std::streamoff>(size) - 14 + (size & 1), std::ios::cur);
        } else if (std::memcmp(id.data(), "data", 4) == 0) {
            if (rate == 0) {
                return std::nullopt;
            }
            // Streamed writers leave the size at its maximum: trust the file's end instead.
            const auto start = static_cast<std::uintmax_t>(in.tellg());
            const std::uintmax_t available = fileSize > start ? fileSize - start : 0;
            const std::uintmax_t bytes = std::min<std::uintmax_t>(size, available);
            const std::uintmax_t wholeBlocks = bytes / blockAlign;  // a cut-off block is silent
            return static_cast<double>(wholeBlocks) / rate;
        } else {
            in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
        }
    }
}

}  // namespace

AudioDevice::AudioDevice() : serial_(nextDeviceSerial()) {}

void AudioDevice::setGameTime(double /*seconds*/) {}

int NullAudioDevice::loadClip(const std::filesystem::path& path) {
    const std::string key = path.lexically_normal().generic_string();
    if (const auto found = clipIds_.find(key); found != clipIds_.end()) {
        return found->second;
    }
    int id = 0;
    if (const auto length = wavFileLength(path)) {
        clipLengths_.push_back(*length);
        id = static_cast<int>(clipLengths_.size());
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
    return found != voices_.end() && !found->second.paused &&
           (found->second.loop || found->second.remaining > 0.0);
}

void NullAudioDevice::setGameTime(double seconds) {
    const double elapsed = seconds - now_;
    now_ = seconds;
    if (elapsed <= 0.0) {
        return;
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused && !v.loop) {
            v.remaining -= elapsed;
        }
        it = !v.loop && v.remaining <= 0.0 ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace engine
