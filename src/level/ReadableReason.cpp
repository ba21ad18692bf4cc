#include "level/ReadableReason.h"

#include <cstdint>
#include <vector>

namespace level {
namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0 when it is not one: no
// overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t sequenceLength(std::string_view s, std::size_t at) {
    const auto byte = [&s](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > s.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t b = byte(at + i);
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

// The characters kept, each a whole UTF-8 sequence; a run of spaces and control characters
// is one space.
std::string cleaned(std::string_view reason) {
    std::string out;
    for (std::size_t at = 0; at < reason.size();) {
        const std::size_t length = sequenceLength(reason, at);
        if (length == 0) {
            out += '?';
            ++at;
            continue;
        }
        const auto lead = static_cast<std::uint8_t>(reason[at]);
        if (length == 1 && (lead <= 0x20 || lead == 0x7F)) {
            if (out.empty() || out.back() != ' ') {
                out += ' ';
            }
        } else {
            out.append(reason.substr(at, length));
        }
        at += length;
    }
    return out;
}

}  // namespace

std::string readableReason(std::string_view reason, std::size_t maxChars) {
    constexpr std::string_view kEcho = "; last read:";
    if (const std::size_t echo = reason.find(kEcho); echo != std::string_view::npos) {
        reason = reason.substr(0, echo);
    }
    std::string line = cleaned(reason);
    if (!line.empty() && line.front() == ' ') {
        line.erase(0, 1);
    }
    if (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    // Where each character begins: a cut never splits one.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < line.size(); at += sequenceLength(line, at)) {
        starts.push_back(at);
    }
    constexpr std::string_view kCut = "...";
    if (starts.size() <= maxChars || maxChars <= kCut.size()) {
        return line;
    }
    // The middle goes: the start names the entry or the file, the end says what is wrong.
    const std::size_t kept = maxChars - kCut.size();
    const std::size_t head = kept / 2;
    const std::size_t tail = kept - head;
    return line.substr(0, starts[head]) + std::string(kCut) +
           line.substr(starts[starts.size() - tail]);
}

}  // namespace level
