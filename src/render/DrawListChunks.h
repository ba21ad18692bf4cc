#pragma once
// The world's still renderers (a level's face pieces) merged, per 16 x 16 x 16 chunk, into
// one vertex list: a level's blocks cost one draw per visible chunk, and a change merges
// only its chunk again. The world's change epochs say when to look the pieces over at all.
// Pure: no GL; the GL side uploads a chunk whenever its revision moves.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "render/DrawList.h"

namespace engine {
class Material;
class MeshRenderer;
class World;
}  // namespace engine

namespace render {

class DrawListChunks {
public:
    /// What a still renderer was last merged from.
    struct Member {
        const engine::MeshRenderer* renderer = nullptr;
        std::uint64_t transformVersion = 0;
        const engine::Material* material = nullptr;
        engine::Vec4 color{0.0f};
        bool shown = false;
    };

    /// Notices what changed among the world's still renderers since the last call and merges
    /// the chunks it touched again. Once a frame, before any camera's list is built.
    void beginFrame(const engine::World& world);

    /// Every chunk, merged as of the last beginFrame.
    const std::map<ChunkKey, MergedChunk>& chunks() const { return merged_; }
    /// The still renderers shown that are drawn one by one with the moving ones instead:
    /// see-through or textured surfaces, which a merged chunk cannot carry.
    const std::vector<Member>& alone() const { return alone_; }
    /// Moves whenever a chunk is dropped (the GL side then lets go of its buffers).
    std::uint64_t dropEpoch() const { return dropEpoch_; }

    /// Shown and drawn see-through: a transparent material or a colour not wholly opaque.
    static bool seeThrough(const Member& m);

private:
    struct Slot {
        std::vector<Member> members;
        bool dirty = true;
    };
    void regroup(const engine::World& world);
    void noticeChanges(const engine::World& world);
    void listLooks();
    bool coloursChanged() const;
    void merge(ChunkKey key, const Slot& slot, MergedChunk& chunk);

    std::map<ChunkKey, Slot> slots_;
    std::map<ChunkKey, MergedChunk> merged_;   // the same keys as slots_
    std::uint64_t epoch_ = ~std::uint64_t{0};  // the world's epoch of still renderers
    std::uint64_t changeEpoch_ = 0;            // and its change epoch
    std::uint64_t revisions_ = 0;
    std::uint64_t dropEpoch_ = 0;
    std::vector<Member> alone_;
    // The materials of the still renderers and their colours when last looked at: a colour
    // is the material's own, which no epoch of the world follows.
    std::map<std::shared_ptr<engine::Material>, engine::Vec4> colours_;
};

}  // namespace render
