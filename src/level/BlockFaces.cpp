#include "level/BlockFaces.h"

#include <array>
#include <string>

#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"

namespace level {
namespace {

using engine::Vec3;

enum class Piece { FourSides, ThreeSides, TwoSideOposite, TwoSideCorner, OneSide, NoSides };

struct Step {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t dz = 0;
};

// Where the in-plane angle goes in a face's Euler angles.
enum class ThetaSlot { None, Y, Z };

struct Face {
    Vec3 position;
    Vec3 euler;  // fixed angles; the slot named by `theta` is replaced by the table's angle
    ThetaSlot theta;
    Step a;      // a+ neighbour; a- is the opposite step
    Step b;      // b+ neighbour
    Step out;    // the cell the visible side looks into
    int column;  // column of the angle table, -1 for the bottom
};

// In build order: top, bottom, -x, +x, +z, -z.
constexpr std::array<Face, 6> kFaces{{
    {{0, 0.5f, 0}, {90, 0, 0}, ThetaSlot::Y, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0},
    {{0, -0.5f, 0}, {-90, 0, 0}, ThetaSlot::None, {}, {}, {0, -1, 0}, -1},
    {{-0.5f, 0, 0}, {0, 90, 0}, ThetaSlot::Z, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, 1},
    {{0.5f, 0, 0}, {0, -90, 0}, ThetaSlot::Z, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 2},
    {{0, 0, 0.5f}, {0, 180, 0}, ThetaSlot::Z, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 3},
    {{0, 0, -0.5f}, {0, 0, 0}, ThetaSlot::Z, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 4},
}};

struct Row {
    Piece piece;
    std::array<float, 5> theta;  // top, -x, +x, +z, -z
};

// Indexed by the present in-plane neighbours: bit 0 a-, bit 1 a+, bit 2 b-, bit 3 b+. Each
// angle is the in-plane turn that, after the face's fixed angles and in the z-x-y Euler
// order, lays the piece's exposed edges on exactly the missing neighbours.
constexpr std::array<Row, 16> kRows{{
    {Piece::FourSides, {0, 0, 0, 0, 0}},                 // none
    {Piece::ThreeSides, {180, -90, -90, 0, 180}},        // a-
    {Piece::ThreeSides, {0, 90, 90, 180, 0}},            // a+
    {Piece::TwoSideOposite, {0, 90, -90, 0, 0}},         // a-, a+
    {Piece::ThreeSides, {90, 0, -180, -90, -90}},        // b-
    {Piece::TwoSideCorner, {180, -90, -180, -90, 180}},  // a-, b-
    {Piece::TwoSideCorner, {90, 0, 90, 180, -90}},       // a+, b-
    {Piece::OneSide, {180, -90, 90, 180, 180}},          // a-, a+, b-
    {Piece::ThreeSides, {-90, 180, 0, 90, 90}},          // b+
    {Piece::TwoSideCorner, {-90, 180, -90, 0, 90}},      // a-, b+
    {Piece::TwoSideCorner, {0, 90, 0, 90, 0}},           // a+, b+
    {Piece::OneSide, {0, 90, -90, 0, 0}},                // a-, a+, b+
    {Piece::TwoSideOposite, {90, 0, 0, 90, 90}},         // b-, b+
    {Piece::OneSide, {-90, 180, -180, -90, 90}},         // a-, b-, b+
    {Piece::OneSide, {90, 0, 0, 90, -90}},               // a+, b-, b+
    {Piece::NoSides, {0, 0, 0, 0, 0}},                   // all four
}};

const engine::Template& templateOf(const BlockFaceTemplates& set, Piece piece) {
    switch (piece) {
        case Piece::FourSides:
            return set.FourSides;
        case Piece::ThreeSides:
            return set.ThreeSides;
        case Piece::TwoSideOposite:
            return set.TwoSideOposite;
        case Piece::TwoSideCorner:
            return set.TwoSideCorner;
        case Piece::OneSide:
            return set.OneSide;
        case Piece::NoSides:
            break;
    }
    return set.NoSides;
}

bool hasBlock(const MapGrid& map, std::int32_t x, std::int32_t y, std::int32_t z, Step s,
              int sign) {
    const CellData* cell = map.at(x + sign * s.dx, y + sign * s.dy, z + sign * s.dz);
    return cell != nullptr && cell->gObjType == MapGenericConstants::staticBlock;
}

void disableRenderers(engine::GameObject& root) {
    for (engine::MeshRenderer* r : root.getComponents<engine::MeshRenderer>()) {
        r->setEnabled(false);
    }
    for (engine::Transform* child : root.transform().children()) {
        disableRenderers(child->gameObject());
    }
}

std::string cellText(std::int32_t x, std::int32_t y, std::int32_t z) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

}  // namespace

void collapseStaticBlock(const MapGrid& map, std::int32_t x, std::int32_t y, std::int32_t z,
                         const BlockFaceTemplates& pieces, const BlockFaceTemplates* topPieces) {
    const CellData* cell = map.at(x, y, z);
    engine::GameObject* anchor = cell != nullptr ? cell->gObj.get() : nullptr;
    if (anchor == nullptr) {
        engine::debugLog("collapseStaticBlock: no block anchor in cell " + cellText(x, y, z));
        return;
    }
    engine::World& world = anchor->world();
    for (std::size_t f = 0; f < kFaces.size(); ++f) {
        const Face& face = kFaces[f];
        Piece piece = Piece::NoSides;
        Vec3 euler = face.euler;
        if (face.column >= 0) {
            const int present = (hasBlock(map, x, y, z, face.a, -1) ? 1 : 0) |
                                (hasBlock(map, x, y, z, face.a, 1) ? 2 : 0) |
                                (hasBlock(map, x, y, z, face.b, -1) ? 4 : 0) |
                                (hasBlock(map, x, y, z, face.b, 1) ? 8 : 0);
            const Row& row = kRows[static_cast<std::size_t>(present)];
            piece = row.piece;
            const float theta = row.theta[static_cast<std::size_t>(face.column)];
            (face.theta == ThetaSlot::Y ? euler.y : euler.z) = theta;
        }
        const BlockFaceTemplates& set = (f == 0 && topPieces != nullptr) ? *topPieces : pieces;
        const engine::Template& tpl = templateOf(set, piece);
        if (!tpl) {
            engine::debugLog("collapseStaticBlock: no face piece template for cell " +
                             cellText(x, y, z));
            continue;
        }
        engine::GameObject& instance = world.instantiate(tpl, &anchor->transform(), true);
        instance.transform().setLocalPosition(face.position);
        instance.transform().setLocalEulerAngles(euler);
        // A face pressed against another block can never be seen, yet its bevelled edges
        // would flicker through that block's top where the two meet. The rule builds every
        // face all the same; this one is only kept from being drawn.
        if (hasBlock(map, x, y, z, face.out, 1)) {
            disableRenderers(instance);
        }
    }
}

}  // namespace level
