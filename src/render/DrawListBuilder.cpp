// [SECTION] Culling    — the view's planes; spheres and boxes against them
// [SECTION] Instances  — moving meshes, posed figures and the still pieces drawn alone
// [SECTION] The list   — a camera's frame: batches, merged chunks in view, the flat pass

#include "render/DrawListBuilder.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Figure.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/World.h"
#include "render/DrawListFlat.h"
#include "render/FigurePose.h"

namespace render {
namespace {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// [SECTION] Culling -------------------------------------------------------------------------

// The view's six planes, for dropping what lies wholly outside it.
std::array<Vec4, 6> frustumPlanes(const Mat4& viewProj) {
    // Each plane is the fourth row of the matrix plus or minus one of the others, since clip space
    // keeps a point while x, y and z lie between -w and w. The normals point inwards, so a
    // negative result means outside. glm stores columns, hence the transpose to reach the rows.
    std::array<Vec4, 6> planes;
    const Mat4 rows = glm::transpose(viewProj);
    planes[0] = rows[3] + rows[0];
    planes[1] = rows[3] - rows[0];
    planes[2] = rows[3] + rows[1];
    planes[3] = rows[3] - rows[1];
    planes[4] = rows[3] + rows[2];
    planes[5] = rows[3] - rows[2];
    // Unit normals turn dot + w into a distance in world units, which sphereVisible needs to
    // compare it with a radius; boxVisible uses only the sign.
    for (Vec4& p : planes) {
        p /= glm::length(Vec3(p));
    }
    return planes;
}

// Tests just the corner lying farthest along each plane's normal: if even that one is behind, the
// whole box is. With normal (1, 0, 0) and w = 5, a box from x = -9 to -6 gives -6 + 5 = -1 and is
// dropped. A box outside the view but not wholly behind any single plane still passes, which costs
// a draw but loses nothing visible.
bool boxVisible(const std::array<Vec4, 6>& planes, Vec3 mn, Vec3 mx) {
    for (const Vec4& p : planes) {
        const Vec3 far(p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z);
        if (glm::dot(Vec3(p), far) + p.w < 0.0f) {
            return false;
        }
    }
    return true;
}

bool sphereVisible(const std::array<Vec4, 6>& planes, Vec3 centre, float radius) {
    return std::none_of(planes.begin(), planes.end(),
                        [&](const Vec4& p) { return glm::dot(Vec3(p), centre) + p.w < -radius; });
}

// See-through surfaces go back to front, their origins with them.
void sortBackToFront(DrawBatch& batch, Vec3 eye) {
    // Sorts indices first and then rebuilds both vectors in that order, so that transparentFrom[i]
    // still belongs to transparent[i]. Distance is taken to the instance's origin, and the order
    // holds within this batch only.
    std::vector<std::pair<float, size_t>> order;
    order.reserve(batch.transparent.size());
    for (size_t i = 0; i < batch.transparent.size(); ++i) {
        order.emplace_back(glm::length(Vec3(batch.transparent[i].model[3]) - eye), i);
    }
    std::sort(order.begin(), order.end(),
              [](const auto& x, const auto& y) { return x.first > y.first; });
    std::vector<DrawInstance> instances;
    std::vector<DrawOrigin> origins;
    instances.reserve(order.size());
    origins.reserve(order.size());
    for (const auto& [distance, i] : order) {
        instances.push_back(batch.transparent[i]);
        origins.push_back(batch.transparentFrom[i]);
    }
    batch.transparent = std::move(instances);
    batch.transparentFrom = std::move(origins);
}

}  // namespace

// The radius is measured from the mesh's own origin, not its middle, because callers centre the
// sphere on the model's translation. It is kept per mesh and worked out again when the mesh's
// version changes.
float DrawListBuilder::boundingRadius(const engine::Mesh& mesh) {
    auto& entry = radii_[&mesh];
    if (entry.first != mesh.version()) {
        float r = 0.0f;
        for (const Vec3& p : mesh.positions) {
            r = std::max(r, glm::length(p));
        }
        entry = {mesh.version(), r};
    }
    return entry.second;
}

// Numbers are the position in texturePaths_ plus one, leaving 0 for no image: the first path met
// gets 1, the second 2, and asking for the first again gives 1. Batch keys hold these numbers
// across frames, so entries must not be reordered.
int DrawListBuilder::textureNumber(const std::string& path) {
    const auto found = std::find(texturePaths_.begin(), texturePaths_.end(), path);
    if (found != texturePaths_.end()) {
        return static_cast<int>(found - texturePaths_.begin()) + 1;
    }
    texturePaths_.push_back(path);
    return static_cast<int>(texturePaths_.size());
}

// [SECTION] Instances -----------------------------------------------------------------------

void DrawListBuilder::addInstance(const std::shared_ptr<const engine::Mesh>& mesh,
                                  const Mat4& model, Vec4 color, bool lit, bool fog,
                                  bool transparent, const engine::Drawable& source,
                                  const engine::Material* material) {
    // The longest axis decides, so the sphere still covers an unevenly stretched mesh: radius 0.5
    // at scale (1, 3, 1) is tested as 1.5.
    const float scale = std::max(
        {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    if (!sphereVisible(planes_, Vec3(model[3]), boundingRadius(*mesh) * scale)) {
        return;
    }
    int texture = 0;
    Vec2 uvScale(1.0f);
    if (material != nullptr && material->hasTexture("_MainTex")) {
        texture = textureNumber(material->texturePath("_MainTex"));
        uvScale = material->textureScale;
    }
    // Looking the key up creates the batch if needed; an empty mesh pointer marks a new one to
    // fill in. The batch then shares ownership of the mesh, which keeps the raw pointer in its key
    // valid.
    DrawBatch& b = list_.batches[DrawBatchKey{mesh.get(), texture, uvScale.x, uvScale.y}];
    if (!b.mesh) {
        b.mesh = mesh;
        b.texture = texture == 0 ? std::string() : texturePaths_[static_cast<size_t>(texture - 1)];
        b.textureScale = uvScale;
    }
    const Vec4 params(static_cast<float>(mesh->bevelEdges), lit ? 1.0f : 0.0f, fog ? 1.0f : 0.0f,
                      mesh->snapToGrid ? 1.0f : 0.0f);
    (transparent ? b.transparent : b.opaque).push_back({model, color, params});
    (transparent ? b.transparentFrom : b.opaqueFrom).push_back({&source, material});
}

void DrawListBuilder::collect(const engine::World& world) {
    for (const engine::Drawable* d : world.drawables(engine::Drawable::Kind::Mesh)) {
        const auto* r = static_cast<const engine::MeshRenderer*>(d);
        if (!r->enabled() || !r->mesh || !r->gameObject().activeInHierarchy()) {
            continue;
        }
        const engine::Material* m = r->material().get();
        const Mat4 model = r->gameObject().transform().localToWorldMatrix();
        // One colour serves the whole instance, picked at the height of its origin.
        const Vec4 color = m != nullptr ? m->colorAtHeight(model[3].y) : render::kNoMaterialColor;
        // An alpha below 0.999 sends an instance to the see-through list even if its material is
        // not marked transparent.
        addInstance(r->mesh, model, color, m == nullptr || m->lit, r->receiveFog,
                    m != nullptr && (m->transparent || color.a < 0.999f), *r, m);
    }
    addFigures(world);
    addStaticAlone();
}

// Every body part is one cube, posed in the figure's space and then carried into the world by
// root. The cube is fetched once and parts have no material, so all figures share a single batch.
// Without an Animator the default pose at time 0 is used.
void DrawListBuilder::addFigures(const engine::World& world) {
    const std::shared_ptr<const engine::Mesh> cube = engine::Mesh::cube();
    for (const engine::Drawable* d : world.drawables(engine::Drawable::Kind::Figure)) {
        if (!d->isActiveAndEnabled()) {
            continue;
        }
        const auto* f = static_cast<const engine::Figure*>(d);
        const engine::Animator* a = f->getComponent<engine::Animator>();
        const engine::AnimationPose pose =
            a != nullptr ? a->currentPose() : engine::AnimationPose{};
        const float t = a != nullptr ? a->normalizedTime() : 0.0f;
        const Mat4 root = f->gameObject().transform().localToWorldMatrix();
        for (const FigurePart& part : poseFigure(*f, pose, t)) {
            addInstance(cube, root * part.transform, part.color, true, true, false, *f);
        }
    }
}

// Takes the colour stored with the chunk member instead of asking the material again; culling and
// batching are the same as for moving meshes.
void DrawListBuilder::addStaticAlone() {
    for (const DrawListChunks::Member& m : chunks_.alone()) {
        const engine::MeshRenderer& r = *m.renderer;
        addInstance(r.mesh, r.gameObject().transform().localToWorldMatrix(), m.color,
                    m.material->lit, r.receiveFog, DrawListChunks::seeThrough(m), r, m.material);
    }
}

// [SECTION] The list ------------------------------------------------------------------------

void DrawListBuilder::beginFrame(const engine::World& world) {
    frameWorld_ = &world;
    chunks_.beginFrame(world);
}

// The result is the builder's own list, overwritten by the next build, so a caller must finish
// with one camera's list before building another. The planes have to be set before collect and
// listChunks, which both cull against them.
const DrawList& DrawListBuilder::build(const engine::World& world, const engine::Camera& camera,
                                       float aspect) {
    assert(frameWorld_ == &world &&
           "DrawListBuilder::build: call beginFrame(world) once a frame before building a list "
           "of that world");
    list_.eye = camera.gameObject().transform().position();
    list_.viewProj = camera.projectionMatrix(aspect) * camera.viewMatrix();
    planes_ = frustumPlanes(list_.viewProj);
    // Batches are emptied rather than removed, so their vectors keep their capacity for the next
    // fill.
    for (auto& [key, batch] : list_.batches) {
        batch.opaque.clear();
        batch.opaqueFrom.clear();
        batch.transparent.clear();
        batch.transparentFrom.clear();
    }
    collect(world);
    for (auto it = list_.batches.begin(); it != list_.batches.end();) {
        if (it->second.transparent.size() > 1) {
            sortBackToFront(it->second, list_.eye);
        }
        // Batches of meshes no longer drawn let go of them.
        it = it->second.opaque.empty() && it->second.transparent.empty() ? list_.batches.erase(it)
                                                                         : std::next(it);
    }
    listChunks();
    listFlat(world, camera);
    return list_;
}

void DrawListBuilder::listChunks() {
    list_.merged.clear();
    const Vec3 eye = list_.eye;
    for (const auto& [key, chunk] : chunks_.chunks()) {
        if (chunk.vertices.empty() || !boxVisible(planes_, chunk.min, chunk.max)) {
            continue;
        }
        // Points into chunks_ without copying, so the draw is good only while that chunk stays
        // there unchanged.
        ChunkDraw draw{&chunk, {}};
        for (size_t g = 0; g < MergedChunk::kGroups; ++g) {
            draw.groups[g] = chunk.groupStart[g + 1] > chunk.groupStart[g];
            if (g < 6) {
                // Faces looking down the axis all turn their backs on an eye beyond the
                // chunk's far side; likewise up.
                const auto axis = static_cast<int>(g / 2);
                // Odd groups look up their axis, even ones down it. For a chunk spanning x = 16 to
                // 32 and an eye at x = 10, group 1 (+x) is skipped, while at x = 20 both x groups
                // stay. Group 6 has no single facing and is never skipped for it.
                const bool positive = (g % 2) == 1;
                if ((positive && eye[axis] < chunk.min[axis]) ||
                    (!positive && eye[axis] > chunk.max[axis])) {
                    draw.groups[g] = false;
                }
            }
        }
        list_.merged.push_back(draw);
    }
}

void DrawListBuilder::listFlat(const engine::World& world, const engine::Camera& camera) {
    list_.flat.clear();
    list_.flatRuns.clear();
    const engine::Transform& ct = camera.gameObject().transform();
    // Records what was appended since `first`: if the list grew from 12 to 18 vertices, the run is
    // {12, 6}. A source that added nothing gets no run.
    auto run = [this](const engine::Drawable& source, size_t first) {
        if (list_.flat.size() > first) {
            list_.flatRuns.push_back({&source, first, list_.flat.size() - first});
        }
    };
    for (const engine::Drawable* d : world.drawables(engine::Drawable::Kind::Line)) {
        if (d->isActiveAndEnabled()) {
            const size_t first = list_.flat.size();
            addLineRibbon(list_.flat, *static_cast<const engine::LineRenderer*>(d), list_.eye);
            run(*d, first);
        }
    }
    // Effects follow all lines, and neither is sorted by distance. The camera's right and up axes
    // are passed so the billboards can be spread across the view.
    for (const engine::Drawable* d : world.drawables(engine::Drawable::Kind::Effect)) {
        const auto* e = static_cast<const engine::ParticleEffect*>(d);
        if (e->isActiveAndEnabled() && e->isPlaying()) {
            const size_t first = list_.flat.size();
            addEffectBillboards(list_.flat, *e, ct.right(), ct.up());
            run(*d, first);
        }
    }
}

}  // namespace render
