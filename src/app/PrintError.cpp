#include "app/PrintError.h"

#include <cstdio>

namespace app {

void printError(std::string_view message) {
    // stderr is where failures are told; when it cannot be written there is nowhere left
    // to tell it, and the exit code still says the run failed.
    (void)std::fprintf(stderr, "lowlight: %.*s\n", static_cast<int>(message.size()),
                       message.data());
}

}  // namespace app
