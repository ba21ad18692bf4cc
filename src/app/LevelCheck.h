#pragma once
// The level checker of the command line: reads level files as the loader would.

#include <string>
#include <vector>

namespace app {

/// Checks each file and prints "FILE: ok" or "FILE: what is wrong" to stdout; returns 0
/// when every file passes, 1 otherwise.
int checkLevelFiles(const std::vector<std::string>& files);

}  // namespace app
