#pragma once
// The world grid: one optional CellData record per cell of the level's voxel world.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "level/CellData.h"
#include "level/GridBounds.h"

namespace level {

/// A cell of the grid, by its indices along x, y (up) and z.
struct CellIndex {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    friend bool operator==(const CellIndex&, const CellIndex&) = default;
};

/// The dense grid of GridBounds::maxX x maxY x maxZ (500 x 30 x 500) cells indexed
/// [x, y, z], each holding at most one owned CellData record. Lookups are direct indexing.
///
/// Memory: the cells are one array of 7.5 million pointers, 60 MB of address space on a
/// 64-bit build, reserved at the first `put` and kept until the grid dies (`clear` keeps
/// it). It is taken zeroed from the system, so only the pages a level writes to cost
/// memory; an unallocated grid answers every lookup as empty.
///
/// Move-only: the records belong to the grid. Pointers returned by `at` and `findCell`
/// stay valid until that cell is replaced, the grid is cleared or destroyed.
class MapGrid {
public:
    MapGrid() = default;
    MapGrid(const MapGrid&) = delete;
    MapGrid& operator=(const MapGrid&) = delete;
    MapGrid(MapGrid&& other) noexcept;
    MapGrid& operator=(MapGrid&&) noexcept;
    ~MapGrid() { clear(); }

    /// The record of cell (x, y, z); null when the cell is outside the grid or empty.
    CellData* at(std::int32_t x, std::int32_t y, std::int32_t z) const;
    CellData* at(CellIndex cell) const { return at(cell.x, cell.y, cell.z); }

    /// Puts `record` into cell (x, y, z), destroying any record there; a null `record`
    /// empties the cell. Returns false, and drops `record`, when the cell is outside the
    /// grid: callers check level entries against the bounds first.
    bool put(std::int32_t x, std::int32_t y, std::int32_t z, std::unique_ptr<CellData> record);

    /// Empties every cell. The storage stays allocated for the next level.
    void clear();

    /// The number of cells that hold a record.
    std::size_t recordCount() const { return recordCount_; }

    /// True once the storage exists (after the first `put`).
    bool allocated() const { return cells_ != nullptr; }

    /// The cell a world point lies in, or none when it lies outside the grid. Each
    /// coordinate is truncated toward zero, then one is added when the dropped fraction is
    /// at least 0.5. So 3.5 gives 4, 2.5 gives 3 (halves always go up, never to even),
    /// 0.49 gives 0, and every value in (-1, 0) gives 0 (its fraction is negative), while
    /// -1.2 gives -1, which is outside. NaN and infinities are outside.
    static std::optional<CellIndex> cellIndexOf(engine::Vec3 position);

    /// The record of the cell `position` lies in (cellIndexOf); null when outside or
    /// empty. Never fails. The level loader answers its own findCell with this.
    CellData* findCell(engine::Vec3 position) const;

    static constexpr std::size_t cellCount =
        static_cast<std::size_t>(GridBounds::maxX) * GridBounds::maxY * GridBounds::maxZ;

private:
    static std::size_t indexOf(std::int32_t x, std::int32_t y, std::int32_t z);

    // One cell's owning pointer, plain so that a zeroed block from the system is a valid
    // array of empty cells.
    struct Slot {
        CellData* record;
    };
    struct Free {
        void operator()(Slot* p) const;
    };
    std::unique_ptr<Slot[], Free> cells_;
    std::vector<std::size_t> occupied_;  // where records may be, so clear need not walk it all
    std::size_t recordCount_ = 0;
};

}  // namespace level
