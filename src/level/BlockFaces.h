#pragma once
// The six face pieces around a static block, chosen from its neighbours in the world grid.

#include <cstdint>

#include "engine/Template.h"
#include "level/MapGrid.h"

namespace level {

/// One template per face piece variant, named by how many of the piece's four edges are
/// exposed (no neighbouring block continues the surface beyond them). The level loader
/// fills it from entry 0 of its designer-set lists of the same names.
///
/// Every piece must be a unit square centred on its root's origin in the local x-y plane,
/// its visible side facing local -z, with these exposed edges when not turned:
///   FourSides       -x, +x, -y, +y
///   ThreeSides      -x, -y, +y      (+x is the joined edge)
///   TwoSideOposite  -y, +y
///   TwoSideCorner   -x, -y
///   OneSide         -y
///   NoSides         none
/// The turns the collapse gives the pieces line up only with that geometry.
struct BlockFaceTemplates {
    engine::Template OneSide;
    engine::Template TwoSideOposite;
    engine::Template TwoSideCorner;
    engine::Template ThreeSides;
    engine::Template FourSides;
    engine::Template NoSides;
};

/// Builds the six face pieces of the block in cell (x, y, z) of `map`, whose record's `gObj`
/// is the block's anchor (an object with no rotation of its own). Called by the level
/// loader once per block, after every block of the level is in the grid.
///
/// Each piece is a new active instance of a template of `pieces`, parented to the anchor,
/// in this order: top, bottom, -x face, +x face, +z face, -z face. A face's piece and its
/// in-plane turn follow from the four neighbours in the face's plane, so that the exposed
/// edges face exactly where no block continues the surface; the bottom is always NoSides.
/// A neighbour counts when its cell is inside the grid and holds a record whose `gObjType`
/// is 1; anything else, ramps placed after the blocks included, is absent.
///
/// A face whose front neighbour (the cell its visible side looks into) holds a block is
/// still built, but its MeshRenderers are disabled.
///
/// `topPieces`, when given, supplies the top face's piece instead of `pieces` (tops drawn
/// in a lighter material than the sides); null uses `pieces` for all six.
///
/// Reads the grid only. An empty cell, a record without a live anchor, or an empty template
/// writes a line to the debug log; the faces it could not build are skipped.
void collapseStaticBlock(const MapGrid& map, std::int32_t x, std::int32_t y, std::int32_t z,
                         const BlockFaceTemplates& pieces,
                         const BlockFaceTemplates* topPieces = nullptr);

}  // namespace level
