#include "templates/FacePieces.h"

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"

namespace templates {
namespace {

using engine::Vec4;

// Tops lighter than the sides, and the higher the lighter (the floor darkest, a low cover
// block lighter, a wall top lighter still), so the camera above tells floor, cover and
// walls apart at a glance.
constexpr Vec4 kBlockTopColor{0.52f, 0.54f, 0.57f, 1.0f};
constexpr float kBlockTopHeightShade = 0.14f;
constexpr Vec4 kBlockSideColor{0.42f, 0.44f, 0.48f, 1.0f};

engine::Template facePiece(std::string name, std::uint8_t edges,
                           const std::shared_ptr<engine::Material>& material) {
    return engine::Template(std::move(name), [edges, material](engine::GameObject& root) {
        auto& renderer = root.addComponent<engine::MeshRenderer>();
        renderer.mesh = engine::Mesh::facePiece(edges);
        renderer.isStatic = true;
        renderer.setMaterial(material);
    });
}

// A separate set per material, rather than swapping the material after the collapse, so
// that the top's own material is the one a renderer restores after a see-through swap.
level::BlockFaceTemplates pieceSet(const std::shared_ptr<engine::Material>& material) {
    using engine::BevelNegX;
    using engine::BevelNegY;
    using engine::BevelPosX;
    using engine::BevelPosY;
    level::BlockFaceTemplates set;
    set.FourSides = facePiece("FourSides", BevelNegX | BevelPosX | BevelNegY | BevelPosY, material);
    set.ThreeSides = facePiece("ThreeSides", BevelNegX | BevelNegY | BevelPosY, material);
    set.TwoSideOposite = facePiece("TwoSideOposite", BevelNegY | BevelPosY, material);
    set.TwoSideCorner = facePiece("TwoSideCorner", BevelNegX | BevelNegY, material);
    set.OneSide = facePiece("OneSide", BevelNegY, material);
    set.NoSides = facePiece("NoSides", 0, material);
    return set;
}

}  // namespace

std::shared_ptr<engine::Material> blockSideMaterial() {
    static const auto material = std::make_shared<engine::Material>("blockSide", kBlockSideColor);
    return material;
}

std::shared_ptr<engine::Material> blockTopMaterial() {
    static const auto material = [] {
        auto top = std::make_shared<engine::Material>("blockTop", kBlockTopColor);
        top->heightShade = kBlockTopHeightShade;
        return top;
    }();
    return material;
}

level::BlockFaceTemplates blockFaceTemplates() {
    return pieceSet(blockSideMaterial());
}

level::BlockFaceTemplates blockTopFaceTemplates() {
    return pieceSet(blockTopMaterial());
}

}  // namespace templates
