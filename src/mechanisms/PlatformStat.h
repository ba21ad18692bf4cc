#pragma once
// What a moving platform is doing, and the last command a switch gave. Level files store
// the starting state as a plain integer, so the values must never be renumbered.

#include <cstdint>

namespace mechanisms {

enum class PlatformStat : std::int32_t {
    Off = 0,      ///< standing where it is
    On = 1,       ///< shuttling back and forth along its points
    ToEnd = 2,    ///< travelling to its last point, to stay there
    ToStart = 3,  ///< travelling to its first point, to stay there
};

}  // namespace mechanisms
