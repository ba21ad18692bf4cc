#pragma once
// What a WAV clip's header says, checked before any device takes the clip: both the silent
// device and the sound card's refuse the same files, for the same reason, so a headless run
// shows a broken clip as a windowed one does.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>

namespace engine {

/// The largest clip file taken, in bytes: six minutes of CD-quality stereo. A larger one
/// would be read into memory whole by the sound card's mixer.
inline constexpr std::uintmax_t kMaxClipBytes = std::uintmax_t{64} * 1024 * 1024;

/// The shape of a clip that can be played.
struct WavHeader {
    std::uint16_t format = 0;  ///< 1 PCM, 3 IEEE float (an extensible header's subformat)
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;        ///< frames a second
    std::uint16_t blockAlign = 0;  ///< bytes of one frame, every channel
    std::uint16_t bits = 0;        ///< of one sample
    std::uint32_t dataBytes = 0;   ///< the data chunk's size, all inside the file
    /// Seconds the whole frames of the data chunk last; a cut-off last frame is not heard.
    double seconds() const;
};

/// Reads the header of a WAV file of `fileSize` bytes from `in`, at its start: the RIFF
/// WAVE tags, a `fmt ` chunk of PCM (8, 16, 24 or 32 bits) or 32-bit float samples, 1 to
/// 8 channels at 1,000 to 384,000 Hz with a block size that fits them, then a data chunk of
/// at least one frame, and at most 600 s, that the file holds whole. Other chunks are
/// skipped.
/// On a refusal returns nothing and sets `error` to what is wrong, as a clause that
/// follows the file's name ("it has no data chunk").
std::optional<WavHeader> readWavHeader(std::istream& in, std::uintmax_t fileSize,
                                       std::string& error);

/// The same for the file at `path`, which must be a regular file of at most
/// kMaxClipBytes; `error` then also says when there is no such file or it cannot be read.
std::optional<WavHeader> readWavFile(const std::filesystem::path& path, std::string& error);

}  // namespace engine
