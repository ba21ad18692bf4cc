#include "engine/WavHeader.h"

#include <array>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;
constexpr std::uint16_t kMaxChannels = 8;
constexpr std::uint32_t kMinRate = 1000;
constexpr std::uint32_t kMaxRate = 384000;
// The mixer converts a clip to its own output rate in memory: a long clip at a low rate
// would swell to gigabytes. Ten minutes is over twice the longest music.
constexpr double kMaxSeconds = 600.0;
constexpr std::uint32_t kPlainFmtBytes = 16;
// An extensible header adds its extension size, valid bits, channel mask and a 16-byte
// subformat whose first two bytes are the plain format code. The rest of the subformat is
// left to the mixer, which names what it does not know.
constexpr std::uint32_t kExtensibleFmtBytes = 40;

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

bool readTag(std::istream& in, std::array<char, 4>& tag) {
    return static_cast<bool>(in.read(tag.data(), static_cast<std::streamsize>(tag.size())));
}

bool isTag(const std::array<char, 4>& tag, const char* expected) {
    return std::memcmp(tag.data(), expected, tag.size()) == 0;
}

// Bytes of the file still to read after the stream's position.
std::uintmax_t bytesLeft(std::istream& in, std::uintmax_t fileSize) {
    const auto at = in.tellg();
    if (at < 0) {
        return 0;
    }
    const auto pos = static_cast<std::uintmax_t>(at);
    return fileSize > pos ? fileSize - pos : 0;
}

bool fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

// The sample layout the fmt chunk gives, checked against what the mixer plays.
bool checkLayout(const WavHeader& h, std::string& error) {
    if (h.format != kPcm && h.format != kFloat) {
        return fail(error, "its samples are in format " + std::to_string(h.format) +
                               ", neither PCM (1) nor float (3)");
    }
    if (h.channels == 0 || h.channels > kMaxChannels) {
        return fail(error, "it has " + std::to_string(h.channels) + " channels (1 to 8 play)");
    }
    if (h.rate < kMinRate || h.rate > kMaxRate) {
        return fail(error,
                    "its sample rate is " + std::to_string(h.rate) + " Hz (1000 to 384000 play)");
    }
    const bool pcmBits = h.bits == 8 || h.bits == 16 || h.bits == 24 || h.bits == 32;
    if (h.format == kPcm ? !pcmBits : h.bits != 32) {
        return fail(error,
                    "its samples are " + std::to_string(h.bits) + "-bit " +
                        (h.format == kPcm ? "PCM (8, 16, 24 or 32 play)" : "float (32 plays)"));
    }
    const unsigned frame = static_cast<unsigned>(h.channels) * (h.bits / 8u);
    if (h.blockAlign != frame) {
        return fail(error, "its frames are " + std::to_string(h.blockAlign) + " bytes where " +
                               std::to_string(h.channels) + " channels of " +
                               std::to_string(h.bits) + " bits take " + std::to_string(frame));
    }
    return true;
}

// The fmt chunk's body, `size` bytes of it at the stream's position.
bool readFmt(std::istream& in, std::uint32_t size, WavHeader& h, std::string& error) {
    if (size < kPlainFmtBytes) {
        return fail(error, "its fmt chunk is " + std::to_string(size) + " bytes, under 16");
    }
    h.format = static_cast<std::uint16_t>(readLe(in, 2));
    h.channels = static_cast<std::uint16_t>(readLe(in, 2));
    h.rate = readLe(in, 4);
    readLe(in, 4);  // byte rate: some writers get it wrong, and the block size says it all
    h.blockAlign = static_cast<std::uint16_t>(readLe(in, 2));
    h.bits = static_cast<std::uint16_t>(readLe(in, 2));
    std::uint32_t read = kPlainFmtBytes;
    if (h.format == kExtensible) {
        if (size < kExtensibleFmtBytes) {
            return fail(error,
                        "its extensible fmt chunk is " + std::to_string(size) + " bytes, under 40");
        }
        in.ignore(8);  // extension size, valid bits, channel mask
        h.format = static_cast<std::uint16_t>(readLe(in, 2));
        in.ignore(14);  // the rest of the subformat's identifier
        read = kExtensibleFmtBytes;
    }
    if (!in || in.eof()) {
        return fail(error, "it is cut short inside its fmt chunk");
    }
    in.seekg(static_cast<std::streamoff>(size - read) + (size & 1), std::ios::cur);
    return checkLayout(h, error);
}

bool checkData(std::istream& in, std::uintmax_t fileSize, std::uint32_t size, WavHeader& h,
               std::string& error) {
    if (h.rate == 0) {
        return fail(error, "its data chunk comes before its fmt chunk");
    }
    const std::uintmax_t held = bytesLeft(in, fileSize);
    if (size > held) {
        return fail(error, "it is cut short: its data chunk claims " + std::to_string(size) +
                               " bytes and the file holds " + std::to_string(held));
    }
    if (size < h.blockAlign) {
        return fail(error,
                    "it holds no samples (its data chunk is " + std::to_string(size) + " bytes)");
    }
    h.dataBytes = size;
    if (h.seconds() > kMaxSeconds) {
        return fail(error, "it lasts " + std::to_string(static_cast<long>(h.seconds())) +
                               " s, over the 600 s a clip may last");
    }
    return true;
}

}  // namespace

double WavHeader::seconds() const {
    if (rate == 0 || blockAlign == 0) {
        return 0.0;
    }
    const std::uint32_t wholeFrames = dataBytes / blockAlign;
    return static_cast<double>(wholeFrames) / rate;
}

std::optional<WavHeader> readWavHeader(std::istream& in, std::uintmax_t fileSize,
                                       std::string& error) {
    std::array<char, 4> tag{};
    if (fileSize == 0) {
        fail(error, "it is empty");
        return std::nullopt;
    }
    const bool riff = readTag(in, tag) && isTag(tag, "RIFF");
    readLe(in, 4);  // the RIFF size: writers that stream leave it wrong, the chunks tell
    if (!riff || !readTag(in, tag) || !isTag(tag, "WAVE")) {
        fail(error, "it is not a WAV file (it does not begin with RIFF and WAVE)");
        return std::nullopt;
    }
    WavHeader h;
    for (;;) {
        const bool chunk = readTag(in, tag);
        const std::uint32_t size = readLe(in, 4);
        if (!chunk || !in) {
            fail(error, h.rate == 0 ? "it has no fmt chunk" : "it has no data chunk");
            return std::nullopt;
        }
        if (isTag(tag, "data")) {
            if (!checkData(in, fileSize, size, h, error)) {
                return std::nullopt;
            }
            return h;
        }
        if (isTag(tag, "fmt ")) {
            if (!readFmt(in, size, h, error)) {
                return std::nullopt;
            }
        } else {
            in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
        }
    }
}

std::optional<WavHeader> readWavFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        fail(error, "there is no such file");
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        fail(error, "it is not a regular file");
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        fail(error, "it cannot be read");
        return std::nullopt;
    }
    if (size > kMaxClipBytes) {
        fail(error, "it is " + std::to_string(size) + " bytes, over the 64 MiB a clip may be");
        return std::nullopt;
    }
    return readWavHeader(in, size, error);
}

}  // namespace engine
