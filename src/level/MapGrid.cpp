#include "level/MapGrid.h"

#include <cstdlib>

#include <cmath>
#include <utility>

namespace level {
namespace {

// Returns -1 for anything outside [0, bound). The range is checked on the float before
// converting, since converting an out-of-range float to an integer is undefined.
std::int32_t axisIndex(float v, std::int32_t bound) {
    if (!std::isfinite(v)) {
        return -1;
    }
    const float whole = std::trunc(v);
    // (-1, 0) truncates to -0, which is not below zero: those points belong to cell 0.
    if (whole < 0.0f || whole >= static_cast<float>(bound)) {
        return -1;
    }
    // v - whole is exact in float, so a fraction of exactly 0.5 is seen as such.
    const std::int32_t index = static_cast<std::int32_t>(whole) + (v - whole >= 0.5f ? 1 : 0);
    return index < bound ? index : -1;
}

}  // namespace

std::size_t MapGrid::indexOf(std::int32_t x, std::int32_t y, std::int32_t z) {
    return (static_cast<std::size_t>(x) * GridBounds::maxY + static_cast<std::size_t>(y)) *
               GridBounds::maxZ +
           static_cast<std::size_t>(z);
}

CellData* MapGrid::at(std::int32_t x, std::int32_t y, std::int32_t z) const {
    // Bounds are checked per axis: a flat index alone would let z = -1 or y = maxY wrap
    // into the neighbouring row.
    if (!cells_ || !isInsideGrid(x, y, z)) {
        return nullptr;
    }
    return cells_[indexOf(x, y, z)].record;
}

bool MapGrid::put(std::int32_t x, std::int32_t y, std::int32_t z,
                  std::unique_ptr<CellData> record) {
    if (!isInsideGrid(x, y, z)) {
        return false;
    }
    if (!cells_) {
        // calloc hands large blocks out as fresh zero pages, which cost nothing until
        // touched; a vector would write all 60 MB.
        cells_.reset(static_cast<Slot*>(std::calloc(cellCount, sizeof(Slot))));
        if (!cells_) {
            return false;
        }
    }
    const std::size_t i = indexOf(x, y, z);
    CellData*& slot = cells_[i].record;
    if (slot == nullptr && record) {
        occupied_.push_back(i);
        ++recordCount_;
    } else if (slot != nullptr && !record) {
        --recordCount_;
    }
    delete slot;
    slot = record.release();
    return true;
}

void MapGrid::clear() {
    if (!cells_) {
        return;
    }
    for (std::size_t i : occupied_) {
        delete cells_[i].record;
        cells_[i].record = nullptr;
    }
    occupied_.clear();
    recordCount_ = 0;
}

void MapGrid::Free::operator()(Slot* p) const {
    std::free(p);
}

MapGrid::MapGrid(MapGrid&& other) noexcept
    : cells_(std::move(other.cells_)),
      occupied_(std::move(other.occupied_)),
      recordCount_(std::exchange(other.recordCount_, 0)) {}

MapGrid& MapGrid::operator=(MapGrid&& other) noexcept {
    if (this != &other) {
        clear();
        cells_ = std::move(other.cells_);
        occupied_ = std::move(other.occupied_);
        recordCount_ = std::exchange(other.recordCount_, 0);
    }
    return *this;
}

std::optional<CellIndex> MapGrid::cellIndexOf(engine::Vec3 position) {
    const CellIndex cell{axisIndex(position.x, GridBounds::maxX),
                         axisIndex(position.y, GridBounds::maxY),
                         axisIndex(position.z, GridBounds::maxZ)};
    if (cell.x < 0 || cell.y < 0 || cell.z < 0) {
        return std::nullopt;
    }
    return cell;
}

CellData* MapGrid::findCell(engine::Vec3 position) const {
    const std::optional<CellIndex> cell = cellIndexOf(position);
    return cell ? at(*cell) : nullptr;
}

}  // namespace level
