#pragma once
// The face pieces that static blocks are drawn from, one template per exposed-edge variant.

#include <memory>

#include "engine/Material.h"
#include "level/BlockFaces.h"

namespace templates {

/// The six pieces in the block stone material. Each template is named after its piece
/// ("FourSides", "ThreeSides", "TwoSideOposite", "TwoSideCorner", "OneSide", "NoSides") and
/// builds one object with a static MeshRenderer showing Mesh::facePiece with the piece's
/// exposed edges at zero turn as its bevels (see level::BlockFaceTemplates). These are the
/// entries 0 of the level loader's face piece lists.
level::BlockFaceTemplates blockFaceTemplates();

/// The same six pieces in the lighter top material, for collapseStaticBlock's `topPieces`.
level::BlockFaceTemplates blockTopFaceTemplates();

/// The materials of the two sets, shared by every piece of a set.
std::shared_ptr<engine::Material> blockSideMaterial();
std::shared_ptr<engine::Material> blockTopMaterial();

}  // namespace templates
