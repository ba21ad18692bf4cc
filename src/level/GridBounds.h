#pragma once
// The fixed bounds of the world grid. Cell (x, y, z) is the unit cube centred on the world
// point (x, y, z), y up. The level loader takes its maxX, maxY and maxZ from here, and level
// checks use isInsideGrid, so the two cannot disagree.

#include <cstdint>

namespace level {

struct GridBounds {
    static constexpr std::int32_t maxX = 500;  ///< cells along x: 0 to 499
    static constexpr std::int32_t maxY = 30;   ///< cells along y (up): 0 to 29
    static constexpr std::int32_t maxZ = 500;  ///< cells along z: 0 to 499
};

/// True when 0 <= x < maxX, 0 <= y < maxY and 0 <= z < maxZ.
constexpr bool isInsideGrid(std::int32_t x, std::int32_t y, std::int32_t z) {
    return x >= 0 && x < GridBounds::maxX && y >= 0 && y < GridBounds::maxY && z >= 0 &&
           z < GridBounds::maxZ;
}

}  // namespace level
