#pragma once
// The fixed bounds of the world grid. Cell (x, y, z) is the unit cube centred on the world
// point (x, y, z), y up. The level loader takes its maxX, maxY and maxZ from here, and the
// level reader holds every cell and position of a file to these bounds, so the two cannot
// disagree.

#include <cstdint>

namespace level {

struct GridBounds {
    static constexpr std::int32_t maxX = 500;  ///< cells along x: 0 to 499
    static constexpr std::int32_t maxY = 30;   ///< cells along y (up): 0 to 29
    static constexpr std::int32_t maxZ = 500;  ///< cells along z: 0 to 499

    /// How far beyond the outer faces of the grid's cells a level may place a squad member,
    /// guard, camera, pickup, goal or patrol point, in world units: room for something that
    /// stands on the edge, and nowhere near the sizes that break the physics.
    static constexpr double positionMargin = 1.0;
    /// The lowest world coordinate a level may place anything at, on every axis.
    static constexpr double lowestPosition = -0.5 - positionMargin;
    /// The highest world coordinate a level may place anything at along an axis of `cells`
    /// cells (maxX, maxY or maxZ): 500.5 along x and z, 30.5 along y.
    static constexpr double highestPosition(std::int32_t cells) {
        return cells - 0.5 + positionMargin;
    }
};

/// True when 0 <= x < maxX, 0 <= y < maxY and 0 <= z < maxZ.
constexpr bool isInsideGrid(std::int32_t x, std::int32_t y, std::int32_t z) {
    return x >= 0 && x < GridBounds::maxX && y >= 0 && y < GridBounds::maxY && z >= 0 &&
           z < GridBounds::maxZ;
}

}  // namespace level
