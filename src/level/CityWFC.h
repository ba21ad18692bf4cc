#pragma once
// The neighbour rules of construction mode: which variant a placed cell shows, from which of
// its four horizontal neighbours are claimed and shown.

#include <cstdint>
#include <vector>

#include "level/MapGrid.h"

namespace level {

/// The variant codes of construction cells, the indices into the loader's variantTemplates.
/// Each water variant is named by the sides it is open to.
struct CityMapConstants {
    static constexpr std::int32_t empty = -1;
    static constexpr std::int32_t waterBackRight = 0;
    static constexpr std::int32_t waterFrontRight = 1;
    static constexpr std::int32_t waterFrontLeft = 2;
    static constexpr std::int32_t waterBackLeft = 3;
    static constexpr std::int32_t waterAll = 4;
    static constexpr std::int32_t waterNone = 5;
};

/// What a clicked construction cell may become.
struct CityMapGenericConstants {
    static constexpr std::int32_t empty = 0;
    static constexpr std::int32_t waterBlock = 1;
};

/// Cells are indexed as on MapGrid; anything outside the grid counts as empty.
class CityWFC {
public:
    /// True when cell (x, y, z) is inside the grid and holds a record whose currentObjCode
    /// is not CityMapConstants::empty.
    static bool isCellFull(const MapGrid& map, std::int32_t x, std::int32_t y, std::int32_t z);

    /// The CityMapConstants code for cell (x, y, z) from its neighbours W (x-1), E (x+1),
    /// N (z+1) and S (z-1), by the first rule that holds: all four full, waterAll; none,
    /// waterNone; N and E only, waterFrontRight; N and W only, waterFrontLeft; S and W only,
    /// waterBackLeft; anything else waterBackRight. The cell itself is not read.
    static std::int32_t getWaterBlockType(const MapGrid& map, std::int32_t x, std::int32_t y,
                                          std::int32_t z);

    /// The CityMapGenericConstants a clicked cell may become, as a new list: empty, then
    /// waterBlock. Every cell offers both.
    static std::vector<std::int32_t> listPossibleObj(const MapGrid& map, CellIndex position);

    /// The new code of an existing neighbour after a cell next to it changed, or -1 when
    /// there is nothing to redo: the cell is outside the grid, holds no record, is a claimed
    /// empty cell (-1), or keeps its code. Codes 0 to 15 are worked out again with
    /// getWaterBlockType; any other code becomes waterBackRight.
    static std::int32_t updatedNeighbor(const MapGrid& map, std::int32_t x, std::int32_t y,
                                        std::int32_t z);
};

}  // namespace level
