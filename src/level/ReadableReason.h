#pragma once
// Why a level cannot start, made fit for the screen: the checks' reasons can quote the
// file's own bytes, which need not be text at all.

#include <cstddef>
#include <string>
#include <string_view>

namespace level {

/// `reason` as one line a player can read: every byte that is not part of well-formed
/// UTF-8 becomes '?', line breaks, tabs and other control characters become spaces (runs
/// of them one, none at either end), and the parser's echo of what it last read ("; last
/// read: ...") goes, since the line and column already say where. Longer than `maxChars`
/// characters, it loses its middle to "..." and is `maxChars` long: its start names the
/// entry or the file, its end says what is wrong with it.
std::string readableReason(std::string_view reason, std::size_t maxChars);

}  // namespace level
