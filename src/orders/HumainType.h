#pragma once
// What a planning squad member is.

#include <cstdint>

namespace orders {

enum class HumainType : std::int32_t {
    swat = 0,
    kidnapper = 1,
};

}  // namespace orders
