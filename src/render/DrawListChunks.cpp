// [SECTION] Change detection — the world's epochs, then each still renderer against its snapshot
// [SECTION] Merging          — a chunk's shown pieces as world-space triangles by facing

#include "render/DrawListChunks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"

namespace render {
namespace {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr float kChunkSize = 16.0f;

DrawListChunks::Member snapshot(const engine::MeshRenderer& r) {
    const engine::Material* m = r.material().get();
    return {&r, r.gameObject().transform().version(), m,
            m != nullptr ? m->color() : render::kNoMaterialColor,
            r.enabled() && r.mesh && r.gameObject().activeInHierarchy()};
}

// Merged chunks carry colours only; see-through and textured surfaces are drawn one by
// one with the moving ones.
bool drawnAlone(const DrawListChunks::Member& m) {
    return DrawListChunks::seeThrough(m) ||
           (m.material != nullptr && m.material->hasTexture("_MainTex"));
}

ChunkKey chunkOf(Vec3 at) {
    return {static_cast<int>(std::floor(at.x / kChunkSize)),
            static_cast<int>(std::floor(at.y / kChunkSize)),
            static_cast<int>(std::floor(at.z / kChunkSize))};
}

}  // namespace

bool DrawListChunks::seeThrough(const Member& m) {
    return m.material != nullptr && (m.material->transparent || m.color.a < 0.999f);
}

// [SECTION] Change detection ----------------------------------------------------------------

void DrawListChunks::beginFrame(const engine::World& world) {
    constexpr engine::Drawable::Kind kStill = engine::Drawable::Kind::StaticMesh;
    const std::uint64_t changes = world.drawablesChangeEpoch(kStill);
    if (world.drawablesEpoch(kStill) != epoch_) {
        // Renderers joined or left (and so pointers may be stale): sort them out afresh.
        regroup(world);
    } else if (changes != changeEpoch_ || coloursChanged()) {
        noticeChanges(world);
    } else {
        // Nothing still moved, switched or changed its looks: walking ten thousand blocks
        // to find that out cost a good part of a frame.
        return;
    }
    changeEpoch_ = changes;
    listLooks();
    for (auto& [key, slot] : slots_) {
        if (slot.dirty) {
            merge(key, slot, merged_[key]);
            slot.dirty = false;
        }
    }
}

void DrawListChunks::regroup(const engine::World& world) {
    for (auto& [key, slot] : slots_) {
        slot.members.clear();
        slot.dirty = true;
    }
    for (const engine::Drawable* d : world.drawables(engine::Drawable::Kind::StaticMesh)) {
        const auto* r = static_cast<const engine::MeshRenderer*>(d);
        slots_[chunkOf(r->gameObject().transform().position())].members.push_back(snapshot(*r));
    }
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (it->second.members.empty()) {
            merged_.erase(it->first);
            ++dropEpoch_;
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
    epoch_ = world.drawablesEpoch(engine::Drawable::Kind::StaticMesh);
}

void DrawListChunks::noticeChanges(const engine::World& world) {
    bool moved = false;
    for (auto& [key, slot] : slots_) {
        for (Member& m : slot.members) {
            const Member now = snapshot(*m.renderer);
            if (now.transformVersion != m.transformVersion) {
                moved = true;  // it may belong to another chunk now
            }
            if (now.shown != m.shown || now.material != m.material || now.color != m.color ||
                now.transformVersion != m.transformVersion) {
                slot.dirty = true;
                m = now;
            }
        }
    }
    if (moved) {
        regroup(world);
    }
}

void DrawListChunks::listLooks() {
    // The few drawn one by one are listed here, so each camera need not walk every block.
    alone_.clear();
    colours_.clear();
    for (const auto& [key, slot] : slots_) {
        for (const Member& m : slot.members) {
            if (m.shown && drawnAlone(m)) {
                alone_.push_back(m);
            }
            if (m.material != nullptr) {
                colours_.emplace(m.renderer->material(), m.color);
            }
        }
    }
}

bool DrawListChunks::coloursChanged() const {
    return std::any_of(colours_.begin(), colours_.end(),
                       [](const auto& seen) { return seen.first->color() != seen.second; });
}

// [SECTION] Merging -------------------------------------------------------------------------

namespace {

// The group of a face by its normal: 0..5 for the six axis directions, 6 for the rest.
size_t faceGroup(Vec3 n) {
    for (size_t axis = 0; axis < 3; ++axis) {
        const float along = n[static_cast<glm::length_t>(axis)];
        if (std::abs(along) > 0.999f) {
            return axis * 2 + (along > 0.0f ? 1 : 0);
        }
    }
    return 6;
}

using Groups = std::array<std::vector<MergedVertex>, MergedChunk::kGroups>;

// The triangles of one shown piece, in world space, each into the group of its facing.
void addPiece(const DrawListChunks::Member& member, const Mat4& model, Vec4 color,
              MergedChunk& chunk, Groups& groups) {
    const engine::MeshRenderer& r = *member.renderer;
    const engine::Mesh& mesh = *r.mesh;
    const glm::mat3 normalMatrix(model);
    const Vec4 params(static_cast<float>(mesh.bevelEdges),
                      member.material == nullptr || member.material->lit ? 1.0f : 0.0f,
                      r.receiveFog ? 1.0f : 0.0f, 0.0f);
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        MergedVertex corners[3];
        for (size_t k = 0; k < 3; ++k) {
            const std::uint32_t index = mesh.indices[t + k];
            Vec3 p = Vec3(model * Vec4(mesh.positions[index], 1.0f));
            if (mesh.snapToGrid) {
                // Neighbouring pieces must meet exactly or pin-holes show between them.
                p = glm::floor(p * 1024.0f + 0.5f) / 1024.0f;
            }
            const Vec3 n = index < mesh.normals.size()
                               ? glm::normalize(normalMatrix * mesh.normals[index])
                               : engine::kUp;
            const Vec2 uv = index < mesh.uvs.size() ? mesh.uvs[index] : Vec2(0.0f);
            corners[k] = {p, n, uv, color, params};
            chunk.min = glm::min(chunk.min, p);
            chunk.max = glm::max(chunk.max, p);
        }
        const Vec3 faceNormal = glm::cross(corners[1].position - corners[0].position,
                                           corners[2].position - corners[0].position);
        auto& group =
            groups[glm::length(faceNormal) > 0.0f ? faceGroup(glm::normalize(faceNormal)) : 6];
        group.insert(group.end(), corners, corners + 3);
    }
}

}  // namespace

void DrawListChunks::merge(ChunkKey key, const Slot& slot, MergedChunk& chunk) {
    Groups groups;
    chunk.key = key;
    chunk.min = Vec3(1e30f);
    chunk.max = Vec3(-1e30f);
    chunk.pieces.clear();
    for (const Member& member : slot.members) {
        if (!member.shown || drawnAlone(member)) {
            continue;
        }
        const Mat4 model = member.renderer->gameObject().transform().localToWorldMatrix();
        const Vec4 color =
            member.material != nullptr ? member.material->colorAtHeight(model[3].y) : member.color;
        chunk.pieces.push_back({member.renderer, color});
        addPiece(member, model, color, chunk, groups);
    }
    chunk.vertices.clear();
    for (size_t g = 0; g < groups.size(); ++g) {
        chunk.groupStart[g] = static_cast<std::int32_t>(chunk.vertices.size());
        chunk.vertices.insert(chunk.vertices.end(), groups[g].begin(), groups[g].end());
    }
    chunk.groupStart[MergedChunk::kGroups] = static_cast<std::int32_t>(chunk.vertices.size());
    chunk.revision = ++revisions_;
}

}  // namespace render
