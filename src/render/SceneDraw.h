#pragma once
// Draws the world's meshes, figures, lines and effects through one camera: submits to GL
// the draw list that DrawListBuilder makes of the world.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "render/DrawList.h"
#include "render/DrawListBuilder.h"
#include "render/GlProgram.h"
#include "render/TextureCache.h"

namespace engine {
class Camera;
class Mesh;
class World;
}  // namespace engine

namespace render {

class SceneDraw {
public:
    /// Needs a current GL context; false with `error` when the shaders do not build.
    bool init(std::string& error);
    ~SceneDraw();

    /// Notices what changed among the world's still renderers since the last frame. Call it
    /// once a frame, before the cameras draw: what it finds serves every one of them.
    void beginFrame(const engine::World& world);

    /// Draws everything the camera sees into the bound framebuffer of `width` x `height`.
    void draw(const engine::World& world, const engine::Camera& camera, int width, int height);

    /// The texture of an image file of the data folder, 0 when it cannot be read.
    std::uintptr_t imageTexture(const std::filesystem::path& dataFolder, const std::string& path) {
        return textures_.get(dataFolder, path);
    }

    /// How many instances the last frame drew (for the benchmark and the debug view).
    size_t lastInstanceCount() const { return lastInstances_; }

private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ebo = 0;
        GLuint instances = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = 0;
        size_t instanceCapacity = 0;
    };
    // A merged chunk's vertex buffer, uploaded again whenever the chunk's revision moves.
    struct GpuChunk {
        GLuint vao = 0;
        GLuint vbo = 0;
        std::uint64_t revision = 0;
    };

    GpuMesh& gpuMesh(const std::shared_ptr<const engine::Mesh>& mesh);
    GpuChunk& gpuChunk(const MergedChunk& chunk);
    void dropGoneChunks();
    void drawBatch(const DrawBatch& batch, bool transparent, const std::filesystem::path& data);
    void drawInstances(GpuMesh& g, const std::vector<DrawInstance>& list);
    void drawMerged(const DrawList& list);
    void drawFlat(const DrawList& list);

    DrawListBuilder builder_;
    GlProgram lit_;
    GlProgram litMerged_;
    GlProgram flat_;
    GLuint flatVao_ = 0;
    GLuint flatVbo_ = 0;
    std::map<ChunkKey, GpuChunk> chunks_;
    std::uint64_t chunkDropEpoch_ = 0;
    std::map<const engine::Mesh*, GpuMesh> meshes_;
    // The meshes drawn, kept alive while their GPU copies are.
    std::map<const engine::Mesh*, std::shared_ptr<const engine::Mesh>> keep_;
    TextureCache textures_;
    size_t lastInstances_ = 0;
};

}  // namespace render
