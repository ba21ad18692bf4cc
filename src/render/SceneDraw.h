#pragma once
// Draws the world's meshes, figures, lines and effects through one camera.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "render/GlProgram.h"
#include "render/TextureCache.h"

namespace engine {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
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

    /// What a static renderer was last drawn from.
    struct StaticMember {
        const engine::MeshRenderer* renderer = nullptr;
        std::uint64_t transformVersion = 0;
        const engine::Material* material = nullptr;
        engine::Vec4 color{0.0f};
        bool shown = false;
    };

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
    struct Instance {
        engine::Mat4 model;
        engine::Vec4 color;
        engine::Vec4 params;  // x: bevel edges, y: lit, z: fogged, w: snapped to the grid
    };
    struct Batch {
        std::shared_ptr<const engine::Mesh> mesh;
        GLuint texture = 0;
        engine::Vec2 textureScale{1.0f};
        std::vector<Instance> opaque;
        std::vector<Instance> transparent;
    };
    struct BatchKey {
        const engine::Mesh* mesh;
        GLuint texture;
        float scaleX;
        float scaleY;
        bool operator<(const BatchKey& o) const {
            return std::tie(mesh, texture, scaleX, scaleY) <
                   std::tie(o.mesh, o.texture, o.scaleX, o.scaleY);
        }
    };

    // Static renderers merged, per 16 x 16 x 16 chunk of the world, into one vertex
    // buffer: a level's blocks cost one draw per visible chunk, and a change rebuilds
    // only its chunk. Each member keeps what it was built from, to notice changes.
    struct StaticChunk {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLsizei vertexCount = 0;
        // Vertices grouped by the way their faces look (-x, +x, -y, +y, -z, +z, other):
        // a group that faces away from the camera as a whole is not drawn at all.
        std::array<GLint, 8> groupStart{};
        engine::Vec3 min{0.0f};
        engine::Vec3 max{0.0f};
        std::vector<StaticMember> members;
        bool dirty = true;
    };

    GpuMesh& gpuMesh(const std::shared_ptr<const engine::Mesh>& mesh);
    /// Queues the see-through and textured still renderers with the moving ones.
    void addStaticAlone(const std::array<engine::Vec4, 6>& planes);
    void regroupStatic(const engine::World& world);
    void noticeStaticChanges(const engine::World& world);
    void listStaticLooks();
    bool staticColoursChanged() const;
    void rebuildChunk(StaticChunk& chunk);
    void drawStatic(const std::array<engine::Vec4, 6>& planes, engine::Vec3 eye);
    void addInstance(const std::shared_ptr<const engine::Mesh>& mesh, const engine::Mat4& model,
                     engine::Vec4 color, bool lit, bool fog, bool transparent,
                     const std::array<engine::Vec4, 6>& planes,
                     const engine::Material* material = nullptr);
    void drawBatch(Batch& batch, bool transparent);
    void drawInstances(GpuMesh& g, const std::vector<Instance>& list);
    void collect(const engine::World& world, engine::Vec3 cameraPosition,
                 const std::array<engine::Vec4, 6>& planes);
    float boundingRadius(const engine::Mesh& mesh);
    void drawLinesAndEffects(const engine::World& world, const engine::Camera& camera,
                             const engine::Mat4& viewProj);

    GlProgram lit_;
    GlProgram litMerged_;
    std::map<std::tuple<int, int, int>, StaticChunk> chunks_;
    std::uint64_t staticEpoch_ = ~std::uint64_t{0};
    std::uint64_t staticChangeEpoch_ = 0;  // the world's change epoch of still renderers
    std::vector<StaticMember> alone_;      // the still renderers drawn one by one
    // The materials of the still renderers and their colours when last looked at: a
    // colour is the material's own, which no epoch of the world follows.
    std::map<std::shared_ptr<engine::Material>, engine::Vec4> staticColours_;
    // The world beginFrame last looked at, the one being drawn (and its data folder).
    const engine::World* frameWorld_ = nullptr;
    GlProgram flat_;
    GLuint flatVao_ = 0;
    GLuint flatVbo_ = 0;
    std::map<const engine::Mesh*, GpuMesh> meshes_;
    // The meshes drawn, kept alive while their GPU copies are.
    std::map<const engine::Mesh*, std::shared_ptr<const engine::Mesh>> keep_;
    std::map<BatchKey, Batch> batches_;
    TextureCache textures_;
    std::map<const engine::Mesh*, std::pair<std::uint64_t, float>> radii_;  // by mesh version
    size_t lastInstances_ = 0;
};

}  // namespace render
