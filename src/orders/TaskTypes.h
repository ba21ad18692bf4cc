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

/// The kind's name as written here ("Walk", "Watch", ...); "" outside the list.
inline const char* taskTypeName(TaskTypes type) {
    static constexpr const char* kNames[] = {"Walk", "Crouch", "Stand", "Stop", "Watch"};
    const auto i = static_cast<std::int32_t>(type);
    return i >= 0 && i < 5 ? kNames[i] : "";
}

}  // namespace orders
