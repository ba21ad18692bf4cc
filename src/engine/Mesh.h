#pragma once
// Triangle meshes the renderer draws: shared built-in shapes and generated ones.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

/// Edges of a face piece that end a surface; the renderer draws a dark bevel along them.
enum BevelEdge : std::uint8_t {
    BevelNegX = 1u << 0,
    BevelPosX = 1u << 1,
    BevelNegY = 1u << 2,
    BevelPosY = 1u << 3,
};

/// Positions, normals and texture coordinates per vertex, three indices per triangle.
/// A generated mesh (a vision cone's fan) is changed in place; `touch` tells the
/// renderer to upload it again.
class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    /// Face pieces only: which of the unit square's edges carry a bevel (BevelEdge bits).
    std::uint8_t bevelEdges = 0;
    /// Laid edge to edge with others (face pieces): drawn with its corners snapped to a
    /// millimetre grid so neighbours meet without pin-holes.
    bool snapToGrid = false;

    std::uint64_t version() const { return version_; }
    void touch() { ++version_; }
    /// Recomputes smooth normals from the triangles.
    void recalculateNormals();

    /// A unit cube centred on its origin.
    static std::shared_ptr<const Mesh> cube();
    /// A unit square in the local x-y plane centred on its origin, facing local -z.
    static std::shared_ptr<const Mesh> quad();
    /// The quad as a block face piece with bevels on `edges` (BevelEdge bits). Pieces
    /// with the same edges share one mesh.
    static std::shared_ptr<const Mesh> facePiece(std::uint8_t edges);
    /// A one-cell ramp: a wedge on a unit square footprint centred on its origin, rising
    /// from 0 at local -z to 1 at local +z.
    static std::shared_ptr<const Mesh> ramp();
    /// A flat ring in the local x-z plane facing +y, outer radius 1 and inner `kRingInner`:
    /// a marker laid on the floor round something.
    static std::shared_ptr<const Mesh> ring();
    static constexpr float kRingInner = 0.8f;

private:
    std::uint64_t version_ = 1;
};

}  // namespace engine
