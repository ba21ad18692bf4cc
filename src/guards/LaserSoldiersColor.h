#pragma once
// The colour of a guard and of a laser gate: a guard passes the gates of its colour.

#include <cstdint>

namespace guards {

enum class LaserSoldiersColor : std::int32_t {
    Green = 0,
    Yellow = 1,
    Pink = 2,
    Blue = 3,
    Orange = 4,
    White = 5
};

}  // namespace guards
