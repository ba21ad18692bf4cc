#pragma once
// How the program reports a failure that stops it or spoils its result.

#include <string_view>

namespace app {

/// Prints "lowlight: `message`" and a newline on stderr.
void printError(std::string_view message);

}  // namespace app
