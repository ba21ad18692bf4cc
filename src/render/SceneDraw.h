#pragma once
// Draws the world's meshes, figures, lines and effects through one camera.

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "render/GlProgram.h"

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

    /// Draws everything the camera sees into the bound framebuffer of `width` x `height`.
    void draw(const engine::World& world, const engine::Camera& camera, int width, int height);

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
    struct Instance {
        engine::Mat4 model;
        engine::Vec4 color;
        engine::Vec4 params;  // x: bevel edges, y: lit, z: fogged
    };
    struct Batch {
        std::shared_ptr<const engine::Mesh> mesh;
        std::vector<Instance> opaque;
        std::vector<Instance> transparent;
    };

    GpuMesh& gpuMesh(const std::shared_ptr<const engine::Mesh>& mesh);
    void drawInstances(GpuMesh& g, const std::vector<Instance>& list);
    void collect(const engine::World& world, engine::Vec3 cameraPosition);
    void drawLinesAndEffects(const engine::World& world, const engine::Camera& camera, const engine::Mat4& viewProj);

    GlProgram lit_;
    GlProgram flat_;
    GLuint flatVao_ = 0;
    GLuint flatVbo_ = 0;
    std::map<const engine::Mesh*, GpuMesh> meshes_;
    // The meshes drawn, kept alive while their GPU copies are.
    std::map<const engine::Mesh*, std::shared_ptr<const engine::Mesh>> keep_;
    std::map<const engine::Mesh*, Batch> batches_;
    size_t lastInstances_ = 0;
};

}  // namespace render
