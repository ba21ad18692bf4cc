/*
 * Works out which water variant a grid cell takes from which of its four horizontal neighbours are
 * full. getWaterBlockType asks isCellFull about the sides and turns the answers into a code, and
 * updatedNeighbor runs it again for a cell beside a change. The grid is read but not written, so a
 * new code takes effect only once the caller stores it.
 */
#include "level/CityWFC.h"

namespace level {

bool CityWFC::isCellFull(const MapGrid& map, std::int32_t x, std::int32_t y, std::int32_t z) {
    const CellData* cell = map.at(x, y, z);  // null outside the grid as well
    return cell != nullptr && cell->currentObjCode != CityMapConstants::empty;
}

std::int32_t CityWFC::getWaterBlockType(const MapGrid& map, std::int32_t x, std::int32_t y,
                                        std::int32_t z) {
    const bool w = isCellFull(map, x - 1, y, z);
    const bool e = isCellFull(map, x + 1, y, z);
    const bool n = isCellFull(map, x, y, z + 1);
    const bool s = isCellFull(map, x, y, z - 1);
    if (w && e && n && s) {
        return CityMapConstants::waterAll;
    }
    if (!w && !e && !n && !s) {
        return CityMapConstants::waterNone;
    }
    // The two absent sides are tested as well, so N, E and S together match no pair and end at
    // waterBackRight.
    if (n && e && !s && !w) {
        return CityMapConstants::waterFrontRight;
    }
    if (n && w && !s && !e) {
        return CityMapConstants::waterFrontLeft;
    }
    if (s && w && !n && !e) {
        return CityMapConstants::waterBackLeft;
    }
    // The three-sided, opposite-sided and single-sided cases have no variant of their own.
    return CityMapConstants::waterBackRight;
}

std::vector<std::int32_t> CityWFC::listPossibleObj(const MapGrid& /*map*/, CellIndex /*position*/) {
    return {CityMapGenericConstants::empty, CityMapGenericConstants::waterBlock};
}

std::int32_t CityWFC::updatedNeighbor(const MapGrid& map, std::int32_t x, std::int32_t y,
                                      std::int32_t z) {
    const CellData* cell = map.at(x, y, z);
    if (cell == nullptr || cell->currentObjCode == CityMapConstants::empty) {
        return CityMapConstants::empty;
    }
    const std::int32_t code = cell->currentObjCode >= 0 && cell->currentObjCode <= 15
                                  ? getWaterBlockType(map, x, y, z)
                                  : CityMapConstants::waterBackRight;
    // An unchanged code gives -1 too. A waterNone cell (5) whose east side fills gives
    // waterBackRight (0); once that is stored, a second call gives -1.
    return code == cell->currentObjCode ? CityMapConstants::empty : code;
}

}  // namespace level
