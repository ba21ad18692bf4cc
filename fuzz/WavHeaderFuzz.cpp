// Fuzz target: the bytes of one audio clip file, read by the engine's WAV header check that
// both sound devices take a clip through. A refusal must say why; a clip taken must be one
// the devices can play: its data inside the file, whole frames of its shape, and a length
// that is a number within the ten minutes a clip may last.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/WavHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), size));
    std::string error;
    const auto header = engine::readWavHeader(in, size, error);
    if (!header) {
        if (error.empty()) {
            std::abort();  // a refusal must say why
        }
        return 0;
    }
    const double seconds = header->seconds();
    const bool fits = header->dataBytes <= size && header->dataBytes >= header->blockAlign;
    const bool shaped = header->channels >= 1 && header->channels <= 8 &&
                        header->blockAlign == header->channels * (header->bits / 8) &&
                        (header->format == 1 || header->format == 3);
    if (!fits || !shaped || !std::isfinite(seconds) || seconds <= 0.0 || seconds > 600.0) {
        std::abort();
    }
    return 0;
}
