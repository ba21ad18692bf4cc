#pragma once
// What the world grid holds for an occupied cell. Empty cells hold no record at all.

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace level {

/// Generic kinds stored in CellData::gObjType. A ramp counts as a static block: both block
/// movement and carry a walkable top, and the block faces treat them alike.
struct MapGenericConstants {
    static constexpr std::int32_t empty = 0;
    static constexpr std::int32_t staticBlock = 1;
    static constexpr std::int32_t staticRump = 1;
};

struct CellData {
    /// Variant code of the object shown in the cell: 0 for cells the level loader made, -1
    /// for a cell that construction mode decided to leave empty.
    std::int32_t currentObjCode = 0;
    /// The object that represents the cell: a block's anchor object, or the ramp.
    engine::Handle<engine::GameObject> gObj;
    /// A MapGenericConstants value.
    std::int32_t gObjType = MapGenericConstants::empty;
};

}  // namespace level
