#pragma once
// Builds, from the world alone, what a camera's frame draws (DrawList): the meshes and
// posed figures in view with their colours and transforms, the still pieces merged per
// chunk, and the lines and effects. Reads the world, never changes it, and needs no GL:
// the GL side (SceneDraw) only submits the list, and tests read it headless.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "render/DrawList.h"
#include "render/DrawListChunks.h"

namespace engine {
class Camera;
class Material;
class Mesh;
class World;
}  // namespace engine

namespace render {

class DrawListBuilder {
public:
    /// Notices what changed among the world's still renderers since the last frame. Call it
    /// once a frame, before the cameras' lists are built: what it finds serves every one.
    void beginFrame(const engine::World& world);

    /// What `camera` sees of `world` through a view `aspect` wide for each unit high. The list
    /// stays valid until the next build or beginFrame.
    const DrawList& build(const engine::World& world, const engine::Camera& camera, float aspect);

    /// The last list built.
    const DrawList& list() const { return list_; }
    /// Every merged chunk, whether in view or not.
    const DrawListChunks& chunks() const { return chunks_; }

private:
    void collect(const engine::World& world);
    void addFigures(const engine::World& world);
    void addStaticAlone();
    void addInstance(const std::shared_ptr<const engine::Mesh>& mesh, const engine::Mat4& model,
                     engine::Vec4 color, bool lit, bool fog, bool transparent,
                     const engine::Drawable& source, const engine::Material* material = nullptr);
    void listChunks();
    void listFlat(const engine::World& world, const engine::Camera& camera);
    float boundingRadius(const engine::Mesh& mesh);
    /// The number of an image path in the batches' order, from 1 (0 is no image).
    int textureNumber(const std::string& path);

    DrawListChunks chunks_;
    DrawList list_;
    std::array<engine::Vec4, 6> planes_{};  // the view's, of the list being built
    // The world beginFrame last looked at, the only one a list may be built of.
    const engine::World* frameWorld_ = nullptr;
    std::map<const engine::Mesh*, std::pair<std::uint64_t, float>> radii_;  // by mesh version
    std::vector<std::string> texturePaths_;  // the images met so far, a handful at most
};

}  // namespace render
