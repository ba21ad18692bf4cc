#pragma once
// The kinds of order a planning squad member can be given.

#include <cstdint>

namespace orders {

enum class TaskTypes : std::int32_t {
    Walk = 0,
    Crouch = 1,
    Stand = 2,
    Stop = 3,
    Watch = 4,
};

}  // namespace orders
