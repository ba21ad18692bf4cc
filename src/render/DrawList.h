#pragma once
// What one camera's frame draws, as plain values: the lit instances batched by mesh and
// image, the merged chunks of still face pieces in view, and the flat geometry of lines and
// effects, in the order the GL side submits them. Built without GL (DrawListBuilder), so a
// test can read what a player would see.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Drawable;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace render {

/// What a mesh renderer without a material is drawn in.
inline constexpr engine::Vec4 kNoMaterialColor{0.8f, 0.8f, 0.8f, 1.0f};

/// One instance of a mesh, laid out as the GL side uploads it.
struct DrawInstance {
    engine::Mat4 model;   ///< the mesh into the world
    engine::Vec4 color;   ///< the surface colour drawn, alpha included
    engine::Vec4 params;  ///< x: bevel edges, y: lit (0 or 1), z: fogged, w: snapped to the grid
};

/// Where an instance came from; kept beside the instances, not among them, so that the
/// upload stays as small as the shader needs.
struct DrawOrigin {
    const engine::Drawable* source = nullptr;    ///< the mesh renderer or the figure drawn
    const engine::Material* material = nullptr;  ///< null for figures and bare renderers
};

/// The instances of one mesh with one image; `opaqueFrom[i]` is where `opaque[i]` came
/// from, and likewise for the see-through ones.
struct DrawBatch {
    std::shared_ptr<const engine::Mesh> mesh;
    std::string texture;  ///< image path in the data folder; empty for none
    engine::Vec2 textureScale{1.0f};
    std::vector<DrawInstance> opaque;
    std::vector<DrawOrigin> opaqueFrom;
    std::vector<DrawInstance> transparent;  ///< see-through ones, farthest from the eye first
    std::vector<DrawOrigin> transparentFrom;
};

/// Batches are drawn in the order of this key: by mesh, then by image (numbered in the order
/// the builder first met them, 0 for none), then by the image's scale.
struct DrawBatchKey {
    const engine::Mesh* mesh;
    int texture;
    float scaleX;
    float scaleY;
    bool operator<(const DrawBatchKey& o) const {
        return std::tie(mesh, texture, scaleX, scaleY) <
               std::tie(o.mesh, o.texture, o.scaleX, o.scaleY);
    }
};

/// A corner of a merged face piece, in world space, laid out as the GL side uploads it.
struct MergedVertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    engine::Vec2 uv;
    engine::Vec4 color;
    engine::Vec4 params;  ///< x: bevel edges, y: lit, z: fogged, w: unused
};

/// A still renderer merged into a chunk and the colour its corners carry.
struct MergedPiece {
    const engine::MeshRenderer* renderer = nullptr;
    engine::Vec4 color{0.0f};
};

/// Which 16 x 16 x 16 cube of the world a chunk covers: floor(position / 16) per axis.
using ChunkKey = std::tuple<int, int, int>;

/// The still pieces of one chunk merged into one vertex list.
struct MergedChunk {
    /// Facing groups: -x, +x, -y, +y, -z, +z (0..5) and any other way (6).
    static constexpr size_t kGroups = 7;
    ChunkKey key{0, 0, 0};
    /// Triangles, three corners each, grouped by the way their faces look: group g is
    /// vertices [groupStart[g], groupStart[g + 1]).
    std::vector<MergedVertex> vertices;
    std::array<std::int32_t, kGroups + 1> groupStart{};
    engine::Vec3 min{0.0f};  ///< bounds of the vertices
    engine::Vec3 max{0.0f};
    std::vector<MergedPiece> pieces;  ///< what was merged, in the order it was merged
    std::uint64_t revision = 0;       ///< moves each time the chunk is merged anew
};

/// A chunk in view and which of its facing groups face the eye.
struct ChunkDraw {
    const MergedChunk* chunk = nullptr;
    std::array<bool, MergedChunk::kGroups> groups{};
};

/// A corner of the flat pass: particle billboards and line ribbons, unlit and blended.
struct FlatVertex {
    engine::Vec3 position;
    engine::Vec4 color;
    engine::Vec3 uvSoft;
};

/// The flat vertices [first, first + count) one line or effect made.
struct FlatRun {
    const engine::Drawable* source = nullptr;
    size_t first = 0;
    size_t count = 0;
};

struct DrawList {
    engine::Mat4 viewProj{1.0f};
    engine::Vec3 eye{0.0f};
    /// Drawn in key order: every batch's opaque instances, then the merged chunks, then every
    /// batch's see-through instances, then the flat vertices.
    std::map<DrawBatchKey, DrawBatch> batches;
    std::vector<ChunkDraw> merged;
    std::vector<FlatVertex> flat;
    std::vector<FlatRun> flatRuns;
};

}  // namespace render
