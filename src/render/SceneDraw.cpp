// [SECTION] Flat geometry       — particle billboards and line ribbons, built anew each frame
// [SECTION] GPU resources       — the programs and buffers; each mesh's buffers and radius
// [SECTION] Culling and batches — view planes; instances batched by mesh and texture
// [SECTION] Drawing             — a frame: opaque batches, merged statics, then see-through ones
// [SECTION] Static chunks       — still renderers merged per chunk, rebuilt when one changes
// [SECTION] Lines and effects   — the flat pass, drawn after everything lit

#include "render/SceneDraw.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Figure.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/World.h"
#include "render/FigurePose.h"
#include "render/Lighting.h"
#include "render/Shaders.h"

namespace render {
namespace {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// [SECTION] Flat geometry -------------------------------------------------------------------

struct FlatVertex {
    // In world space: the flat pass applies only the view-projection matrix.
    Vec3 position;
    Vec4 color;
    // x and y run from 0 to 1 across a billboard. z is 1 for billboards and 0 for line ribbons,
    // which lets both kinds share one buffer and one draw call.
    Vec3 uvSoft;
};

// A cheap, repeatable hash for particle placement.
float hash(std::uint32_t a, std::uint32_t b) {
    // Unsigned arithmetic wraps by definition, so the same pair gives the same value on every
    // machine.
    std::uint32_t h = a * 747796405u + b * 2891336453u + 12345u;
    // The top four bits choose the inner shift, which therefore lies between 4 and 19.
    h = ((h >> ((h >> 28u) + 4u)) ^ h) * 277803737u;
    h = (h >> 22u) ^ h;
    // The low 16 bits become a float from 0 to 1, both ends included.
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// `size` is half an edge: the corners lie `size` away from the centre along `right` and `up`, so a
// size of 0.5 makes a quad one unit wide. With the camera's own right and up the quad faces the
// view.
void addBillboard(std::vector<FlatVertex>& out, Vec3 centre, float size, Vec4 color, Vec3 right,
                  Vec3 up) {
    const Vec3 r = right * size;
    const Vec3 u = up * size;
    const FlatVertex a{centre - r - u, color, {0, 0, 1}};
    const FlatVertex b{centre + r - u, color, {1, 0, 1}};
    const FlatVertex c{centre + r + u, color, {1, 1, 1}};
    const FlatVertex d{centre - r + u, color, {0, 1, 1}};
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Particles keep no state between frames. Each position is worked out again from the effect's
// seed, its age and the particle's index, so the same age gives the same picture.
void addEffect(std::vector<FlatVertex>& out, const engine::ParticleEffect& e, Vec3 right, Vec3 up) {
    const Vec3 origin = e.gameObject().transform().position();
    // The share of the lifetime used up, held within 0 to 1. A duration of zero gives 0, which
    // avoids the division and leaves the fades that depend on it at their start.
    const float t = e.duration > 0.0f ? std::clamp(e.age() / e.duration, 0.0f, 1.0f) : 0.0f;
    switch (e.kind) {
        case engine::EffectKind::Smoke: {
            // Puffs billow out from the middle and thin as the cloud ages.
            const int puffs = 28;
            // Full size is reached after half a second: an age of 0.25 gives 0.5.
            const float grow = std::min(1.0f, e.age() * 2.0f);
            for (int i = 0; i < puffs; ++i) {
                // Each puff takes three hash inputs, 3i to 3i + 2, for its angle, radius and
                // height. Sharing one would tie those values together and show as a pattern.
                const float a = hash(e.seed, static_cast<std::uint32_t>(i) * 3u) * 6.2831853f;
                // The square root spreads the puffs evenly over the disc's area; a plain hash
                // would crowd them in the middle. A hash of 0.25 lands at half the radius, inside
                // which lies a quarter of the disc.
                const float rr = std::sqrt(hash(e.seed, static_cast<std::uint32_t>(i) * 3u + 1u)) *
                                 e.size * grow;
                const float h =
                    hash(e.seed, static_cast<std::uint32_t>(i) * 3u + 2u) * e.size * 0.9f * grow;
                const float drift = 0.15f * std::sin(e.age() * 0.7f + static_cast<float>(i));
                const Vec3 p = origin + Vec3(std::cos(a) * rr + drift, 0.2f + h, std::sin(a) * rr);
                Vec4 c = e.color;
                // Opacity falls from 0.55 of the effect's own alpha to 0.22 at the end of its
                // duration, so the smoke thins but does not reach zero here.
                c.a *= 0.55f * (1.0f - 0.6f * t);
                addBillboard(out, p, e.size * (0.45f + 0.35f * grow), c, right, up);
            }
            break;
        }
        case engine::EffectKind::MuzzleFlash: {
            const Vec3 fwd = e.gameObject().transform().forward();
            Vec4 c = e.color;
            c.a *= 1.0f - t;
            for (int i = 0; i < 3; ++i) {
                // Three quads step forward by a quarter of the size and shrink as they go, with
                // factors 0.35, 0.27 and 0.19, which gives the flash a tapering shape.
                addBillboard(out, origin + fwd * (e.size * 0.25f * static_cast<float>(i)),
                             e.size * (0.35f - 0.08f * static_cast<float>(i)), c, right, up);
            }
            break;
        }
        case engine::EffectKind::Sparks: {
            for (int i = 0; i < 14; ++i) {
                // Five hash inputs for each spark: three for the direction, one for the speed and
                // one for its place in the cycle.
                const std::uint32_t k = static_cast<std::uint32_t>(i) * 5u;
                // The added 0.2 keeps the upward part above zero before normalising, so the vector
                // has a length to divide by and each spark starts upwards.
                const Vec3 dir =
                    glm::normalize(Vec3(hash(e.seed, k) - 0.5f, hash(e.seed, k + 1u) * 0.8f,
                                        hash(e.seed, k + 2u) - 0.5f) +
                                   Vec3(0, 0.2f, 0));
                const float speed = 1.5f + 2.0f * hash(e.seed, k + 3u);
                // Each spark repeats every half second, shifted by its own hash so they do not all
                // start together. At age 1.3 with a hash of 0.4 it is 0.2 seconds into its flight.
                const float tt = std::fmod(e.age() + hash(e.seed, k + 4u), 0.5f);
                // The fall grows with the square of the time and is not scaled by the effect's
                // size: after 0.4 seconds it is 0.32 units.
                const Vec3 p = origin + dir * speed * tt * e.size + Vec3(0, -2.0f * tt * tt, 0);
                Vec4 c = e.color;
                // Alpha reaches zero just as the half second ends, which hides the jump back to
                // the origin.
                c.a *= 1.0f - tt * 2.0f;
                addBillboard(out, p, 0.05f * e.size, c, right, up);
            }
            break;
        }
        case engine::EffectKind::Glow: {
            // Swings between 0.5 and 1 about every 1.6 seconds, and drives both the halo's size
            // and its opacity.
            const float pulse = 0.75f + 0.25f * std::sin(e.age() * 4.0f);
            Vec4 c = e.color;
            c.a *= 0.6f * pulse;
            addBillboard(out, origin + Vec3(0, 0.3f, 0), e.size * pulse, c, right, up);
            c.a *= 0.8f;
            // The white core is added after the halo because the flat pass draws triangles in
            // buffer order with blending, so the core lies on top.
            addBillboard(out, origin + Vec3(0, 0.3f, 0), e.size * 0.45f, Vec4(1, 1, 1, c.a), right,
                         up);
            break;
        }
    }
}

// Builds one quad for each pair of neighbouring points, turned about its own length towards the
// camera. With fewer than two points the loop does not run, so the division by n - 1 never meets
// zero.
void addLine(std::vector<FlatVertex>& out, const engine::LineRenderer& line, Vec3 cameraPosition) {
    const int n = line.positionCount();
    const Vec4 tint = line.material ? line.material->color() : Vec4(1.0f);
    for (int i = 0; i + 1 < n; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const Vec3 a = line.worldPoint(i);
        const Vec3 b = line.worldPoint(i + 1);
        const Vec3 along = b - a;
        // Perpendicular both to the segment and to the view from its midpoint, which shows the
        // ribbon at its full width.
        Vec3 side = glm::cross(along, cameraPosition - (a + b) * 0.5f);
        // Two equal points, or a segment aimed straight at the eye, have no sideways direction,
        // and normalising would yield NaN positions.
        if (glm::length(side) < 1e-6f) {
            continue;
        }
        side = glm::normalize(side);
        // Half widths, because the ribbon reaches this far to each side of the line. Going from
        // width 0.2 to 0.4, the midpoint gets 0.15 on either side.
        const float w0 = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t0);
        const float w1 = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t1);
        const Vec4 c0 = glm::mix(line.startColor, line.endColor, t0) * tint;
        const Vec4 c1 = glm::mix(line.startColor, line.endColor, t1) * tint;
        const FlatVertex p0{a - side * w0, c0, {0, 0, 0}};
        const FlatVertex p1{a + side * w0, c0, {0, 0, 0}};
        const FlatVertex p2{b + side * w1, c1, {0, 0, 0}};
        const FlatVertex p3{b - side * w1, c1, {0, 0, 0}};
        out.insert(out.end(), {p0, p1, p2, p0, p2, p3});
    }
}

}  // namespace

// [SECTION] GPU resources -------------------------------------------------------------------

bool SceneDraw::init(std::string& error) {
    // The merged program has its own vertex stage but shares the lit fragment stage, so merged
    // blocks and single instances get the same shading. The first build that fails ends the chain
    // and leaves its message in `error`.
    if (!lit_.build(shaders::kLitVertex, shaders::kLitFragment, error) ||
        !litMerged_.build(shaders::kMergedVertex, shaders::kLitFragment, error) ||
        !flat_.build(shaders::kFlatVertex, shaders::kFlatFragment, error)) {
        return false;
    }

    glGenVertexArrays(1, &flatVao_);
    glGenBuffers(1, &flatVbo_);
    glBindVertexArray(flatVao_);
    // Each attribute pointer records the buffer bound at that moment, so the buffer must be bound
    // before the layout is set. Refilling it later keeps this layout.
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<void*>(offsetof(FlatVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<void*>(offsetof(FlatVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<void*>(offsetof(FlatVertex, uvSoft)));
    glBindVertexArray(0);
    return true;
}

// Works through GL calls, so it has to run while the context that made these objects is current.
SceneDraw::~SceneDraw() {
    for (auto& [mesh, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        const GLuint buffers[] = {g.vbo, g.ebo, g.instances};
        glDeleteBuffers(3, buffers);
    }
    if (flatVao_ != 0) {
        glDeleteVertexArrays(1, &flatVao_);
        glDeleteBuffers(1, &flatVbo_);
    }
    for (auto& [key, chunk] : chunks_) {
        glDeleteVertexArrays(1, &chunk.vao);
        glDeleteBuffers(1, &chunk.vbo);
    }
}

// Returns the GPU copy of a mesh, creating it on first use and uploading again when the mesh's
// version has moved on. It leaves no vertex array bound if it had work to do, so callers bind what
// they draw.
SceneDraw::GpuMesh& SceneDraw::gpuMesh(const std::shared_ptr<const engine::Mesh>& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    // The map is keyed by address. Holding the mesh keeps that address from being reused by a new
    // mesh, which would otherwise find the old one's buffers.
    keep_[mesh.get()] = mesh;
    if (g.vao == 0) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glGenBuffers(1, &g.instances);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.instances);
        // Six vec4 slots at locations 3 to 8: four matrix columns, then the colour, then the
        // parameters. Instance must keep that order without gaps, since the offsets are plain
        // multiples of a vec4.
        for (int i = 0; i < 6; ++i) {
            glEnableVertexAttribArray(static_cast<GLuint>(3 + i));
            glVertexAttribPointer(static_cast<GLuint>(3 + i), 4, GL_FLOAT, GL_FALSE,
                                  sizeof(Instance),
                                  reinterpret_cast<void*>(static_cast<size_t>(i) * sizeof(Vec4)));
            // Advances once per instance instead of once per vertex.
            glVertexAttribDivisor(static_cast<GLuint>(3 + i), 1);
        }
        glBindVertexArray(0);
    }
    if (g.version != mesh->version()) {
        // Interleaved position, normal, uv.
        std::vector<float> data;
        const size_t n = mesh->positions.size();
        data.reserve(n * 8);
        for (size_t i = 0; i < n; ++i) {
            const Vec3 p = mesh->positions[i];
            // Missing normals become straight up and missing uvs become zero, so each vertex still
            // fills eight floats and the fixed stride holds for incomplete meshes.
            const Vec3 nn = i < mesh->normals.size() ? mesh->normals[i] : engine::kUp;
            const Vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vec2(0.0f);
            data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y});
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                     data.data(), GL_DYNAMIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(6 * sizeof(float)));
        // The vertex array itself remembers the index buffer, so g.vao must be bound here;
        // drawInstances then binds only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                     mesh->indices.data(), GL_DYNAMIC_DRAW);
        glBindVertexArray(0);
        g.indexCount = static_cast<GLsizei>(mesh->indices.size());
        // Stored with the new index count, so later calls skip the upload until the mesh changes
        // its version.
        g.version = mesh->version();
    }
    return g;
}

// Measured from the mesh's own origin, not from its middle, because addInstance centres the sphere
// on the model's translation. An off-centre mesh gets a roomier sphere, never one that is too
// small. The result is reused until the version changes.
float SceneDraw::boundingRadius(const engine::Mesh& mesh) {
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

// [SECTION] Culling and batches -------------------------------------------------------------

namespace {

// The view's six planes, for dropping what lies wholly outside it.
std::array<Vec4, 6> frustumPlanes(const Mat4& viewProj) {
    // A point is inside when its clip x, y and z each lie between -w and w. Each plane is one of
    // those six conditions as a combination of matrix rows: x >= -w becomes row 3 plus row 0.
    std::array<Vec4, 6> planes;
    // GLM indexes by column, so the transpose is what lets rows[i] name a row.
    const Mat4 rows = glm::transpose(viewProj);
    planes[0] = rows[3] + rows[0];
    planes[1] = rows[3] - rows[0];
    planes[2] = rows[3] + rows[1];
    planes[3] = rows[3] - rows[1];
    planes[4] = rows[3] + rows[2];
    planes[5] = rows[3] - rows[2];
    for (Vec4& p : planes) {
        // With a unit normal, the dot product plus w is a true distance, which the sphere test
        // compares with a radius.
        p /= glm::length(Vec3(p));
    }
    return planes;
}

bool boxVisible(const std::array<Vec4, 6>& planes, Vec3 mn, Vec3 mx) {
    for (const Vec4& p : planes) {
        // The corner farthest along the plane's normal; if even that is behind the plane, the
        // whole box is. For normal (1, 0, 0) and w = 5, a box from x = -9 to -6 gives -6 + 5 = -1
        // and is dropped. A box outside near a corner of the view may still pass, which costs only
        // a draw.
        const Vec3 far(p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z);
        if (glm::dot(Vec3(p), far) + p.w < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace

void SceneDraw::addInstance(const std::shared_ptr<const engine::Mesh>& mesh, const Mat4& model,
                            Vec4 color, bool lit, bool fog, bool transparent,
                            const std::array<Vec4, 6>& planes, const engine::Material* material) {
    // The longest matrix column is the largest axis scale, so the sphere also covers uneven
    // scaling: a radius of 0.5 under scale (1, 3, 2) becomes 1.5.
    const float scale = std::max(
        {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    const float r = boundingRadius(*mesh) * scale;
    const Vec3 centre(model[3]);
    for (const Vec4& p : planes) {
        if (glm::dot(Vec3(p), centre) + p.w < -r) {
            return;  // wholly outside the view
        }
    }
    GLuint texture = 0;
    Vec2 uvScale(1.0f);
    // The world set by beginFrame supplies the folder that texture paths start from. Texture 0
    // stands for untextured in the batch.
    if (material != nullptr && material->hasTexture("_MainTex") && frameWorld_ != nullptr) {
        texture =
            textures_.get(frameWorld_->files().dataFolder(), material->texturePath("_MainTex"));
        uvScale = material->textureScale;
    }
    // Texture and uv scale are set once per batch, so they belong to the key: the same mesh with
    // another image or scale needs a batch of its own.
    Batch& b = batches_[BatchKey{mesh.get(), texture, uvScale.x, uvScale.y}];
    b.mesh = mesh;
    b.texture = texture;
    b.textureScale = uvScale;
    (transparent ? b.transparent : b.opaque)
        .push_back({model, color,
                    Vec4(static_cast<float>(mesh->bevelEdges), lit ? 1.0f : 0.0f, fog ? 1.0f : 0.0f,
                         mesh->snapToGrid ? 1.0f : 0.0f)});
}

void SceneDraw::collect(const engine::World& world, Vec3 cameraPosition,
                        const std::array<Vec4, 6>& planes) {
    // The lists are emptied but the batches stay, so memory is reused from one camera to the next.
    // Anything left over would be drawn again from the previous view.
    for (auto& [key, batch] : batches_) {
        batch.opaque.clear();
        batch.transparent.clear();
    }
    for (const engine::Drawable* d : world.drawables(engine::Drawable::Kind::Mesh)) {
        const auto* r = static_cast<const engine::MeshRenderer*>(d);
        if (!r->enabled() || !r->mesh || !r->gameObject().activeInHierarchy()) {
            continue;
        }
        const engine::Material* m = r->material().get();
        const Mat4 model = r->gameObject().transform().localToWorldMatrix();
        // The height is that of the object's origin, giving one colour for the whole instance.
        // Without a material it is plain grey.
        const Vec4 color =
            m != nullptr ? m->colorAtHeight(model[3].y) : Vec4(0.8f, 0.8f, 0.8f, 1.0f);
        // An alpha below 0.999 counts as see-through even when the material is not marked so; the
        // small margin keeps rounding from moving a solid surface to the blended pass.
        addInstance(r->mesh, model, color, m == nullptr || m->lit, r->receiveFog,
                    m != nullptr && (m->transparent || color.a < 0.999f), planes, m);
    }
    const std::shared_ptr<const engine::Mesh> cube = engine::Mesh::cube();
    for (const engine::Drawable* d : world.drawables(engine::Drawable::Kind::Figure)) {
        if (!d->isActiveAndEnabled()) {
            continue;
        }
        const auto* f = static_cast<const engine::Figure*>(d);
        const engine::Animator* a = f->getComponent<engine::Animator>();
        // A figure without an animator gets the default pose at time 0.
        const engine::AnimationPose pose =
            a != nullptr ? a->currentPose() : engine::AnimationPose{};
        const float t = a != nullptr ? a->normalizedTime() : 0.0f;
        const Mat4 root = f->gameObject().transform().localToWorldMatrix();
        for (const FigurePart& part : poseFigure(*f, pose, t)) {
            // The part's matrix applies first, in the figure's space, then the root places it in
            // the world. With no material passed, figure parts share the cube's untextured batch.
            addInstance(cube, root * part.transform, part.color, true, true, false, planes);
        }
    }
    // Has to come before the sort, as it may add see-through instances to the same lists.
    addStaticAlone(planes);
    // See-through surfaces go back to front.
    for (auto& [key, batch] : batches_) {
        std::sort(batch.transparent.begin(), batch.transparent.end(),
                  [&](const Instance& x, const Instance& y) {
                      // Strictly farther, so equal distances count as equivalent, which std::sort
                      // requires of its ordering.
                      return glm::length(Vec3(x.model[3]) - cameraPosition) >
                             glm::length(Vec3(y.model[3]) - cameraPosition);
                  });
    }
}

// [SECTION] Drawing -------------------------------------------------------------------------

void SceneDraw::drawBatch(Batch& batch, bool transparent) {
    const std::vector<Instance>& list = transparent ? batch.transparent : batch.opaque;
    if (list.empty()) {
        return;
    }
    // These calls write to the program in use, so lit_ must be current when a batch is drawn.
    glUniform1f(lit_.uniform("uTextured"), batch.texture != 0 ? 1.0f : 0.0f);
    glUniform2f(lit_.uniform("uTextureScale"), batch.textureScale.x, batch.textureScale.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    // The mesh is uploaded here at the earliest, so one that is culled everywhere costs no GPU
    // memory.
    drawInstances(gpuMesh(batch.mesh), list);
}

void SceneDraw::drawInstances(GpuMesh& g, const std::vector<Instance>& list) {
    if (list.empty() || g.indexCount == 0) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.instances);
    const size_t bytes = list.size() * sizeof(Instance);
    if (bytes > g.instanceCapacity) {
        // Grows by half more than needed, so a slowly rising count does not reallocate each time:
        // 1000 bytes reserve 1500. The capacity never shrinks.
        g.instanceCapacity = bytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instanceCapacity), nullptr,
                     GL_STREAM_DRAW);
    }
    // The same buffer serves the opaque and the see-through list in turn; each draw call is issued
    // before the next refill.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.data());
    glBindVertexArray(g.vao);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(list.size()));
    lastInstances_ += list.size();
}

namespace {

// Both lit programs share the view, the light and the fog.
void useLitProgram(const GlProgram& program, const engine::Camera& camera, const Mat4& viewProj) {
    // Must come first, since glUniform calls act on the current program.
    glUseProgram(program.id());
    const Vec3 eye = camera.gameObject().transform().position();
    // The constant is not of unit length, so it is normalised before upload.
    const Vec3 sun = glm::normalize(Lighting::kSunDirection);
    glUniformMatrix4fv(program.uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(program.uniform("uCamera"), eye.x, eye.y, eye.z);
    glUniform3f(program.uniform("uSunDir"), sun.x, sun.y, sun.z);
    glUniform3f(program.uniform("uSun"), Lighting::kSunColor.x, Lighting::kSunColor.y,
                Lighting::kSunColor.z);
    glUniform3f(program.uniform("uAmbient"), Lighting::kAmbientColor.x, Lighting::kAmbientColor.y,
                Lighting::kAmbientColor.z);
    glUniform3f(program.uniform("uFogColor"), camera.fogColor.r, camera.fogColor.g,
                camera.fogColor.b);
    glUniform2f(program.uniform("uFog"), camera.fogStart, camera.fogEnd);
}

}  // namespace

void SceneDraw::draw(const engine::World& world, const engine::Camera& camera, int width,
                     int height) {
    // beginFrame stores the world and refreshes the static lists used below. One call serves all
    // cameras drawn in that frame.
    assert(frameWorld_ == &world &&
           "SceneDraw::draw: call beginFrame(world) once a frame before drawing that world");
    // Starts anew for each camera, so afterwards the count describes the latest view only.
    lastInstances_ = 0;
    const Vec3 eye = camera.gameObject().transform().position();
    const Mat4 viewProj = camera.projectionMatrix(static_cast<float>(width) /
                                                  static_cast<float>(std::max(height, 1))) *
                          camera.viewMatrix();
    glViewport(0, 0, width, height);
    glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b,
                 camera.clearColor.a);
    // Clearing depth obeys the depth mask, so this relies on writes being turned on again at the
    // end of the previous draw.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Meshes wind counter-clockwise seen from outside with right-handed maths; the
    // left-handed projection shows that as clockwise.
    glFrontFace(GL_CW);

    const std::array<Vec4, 6> planes = frustumPlanes(viewProj);
    // Fills the batches for this view; both the opaque and the see-through loop below read them.
    collect(world, eye, planes);
    useLitProgram(lit_, camera, viewProj);
    // drawBatch binds its image to texture unit 0.
    glUniform1i(lit_.uniform("uTexture"), 0);
    glDisable(GL_BLEND);
    for (auto& [key, batch] : batches_) {
        drawBatch(batch, false);
    }
    useLitProgram(litMerged_, camera, viewProj);
    // Textured blocks never enter the merged chunks, so this is set once instead of per chunk.
    glUniform1f(litMerged_.uniform("uTextured"), 0.0f);
    drawStatic(planes, eye);
    glEnable(GL_BLEND);
    // Colour blends by the surface's alpha; the image's own alpha only ever grows, so an
    // image a camera renders into (the mini-map) stays opaque wherever it was cleared so.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still hidden by solid ones but write no depth, so they cannot block
    // others drawn after them.
    glDepthMask(GL_FALSE);
    // Uniform values stay with their program, so the view, light and fog set earlier still hold.
    glUseProgram(lit_.id());
    for (auto& [key, batch] : batches_) {
        drawBatch(batch, true);
    }
    // Runs with blending on and depth writes off, both set above, and switches culling off itself.
    drawLinesAndEffects(world, camera, viewProj);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    // Batches of meshes no longer drawn let go of them.
    for (auto it = batches_.begin(); it != batches_.end();) {
        it = it->second.opaque.empty() && it->second.transparent.empty() ? batches_.erase(it)
                                                                         : std::next(it);
    }
}

// [SECTION] Static chunks -------------------------------------------------------------------

namespace {

// Positions and normals are already in world space, so a chunk needs no model matrix. Colour and
// parameters repeat on each vertex because blocks with different looks share one draw call.
struct MergedVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec4 color;
    Vec4 params;
};

// Records what the merged geometry depends on, for noticeStaticChanges to compare later. `shown`
// also requires a mesh, which lets the code after it use the mesh without asking again.
SceneDraw::StaticMember snapshot(const engine::MeshRenderer& r) {
    const engine::Material* m = r.material().get();
    return {&r, r.gameObject().transform().version(), m,
            m != nullptr ? m->color() : Vec4(0.8f, 0.8f, 0.8f, 1.0f),
            r.enabled() && r.mesh && r.gameObject().activeInHierarchy()};
}

bool seeThrough(const SceneDraw::StaticMember& m) {
    // The same alpha limit as for moving meshes in collect, so a surface is classed alike either
    // way.
    return m.material != nullptr && (m.material->transparent || m.color.a < 0.999f);
}

// Merged chunks carry colours only; see-through and textured surfaces are drawn one by
// one with the dynamic ones.
bool drawnAlone(const SceneDraw::StaticMember& m) {
    return seeThrough(m) || (m.material != nullptr && m.material->hasTexture("_MainTex"));
}

}  // namespace

void SceneDraw::regroupStatic(const engine::World& world) {
    // Chunks are emptied, not erased, so those that fill up again keep their GL objects. Each one
    // is marked for rebuilding.
    for (auto& [key, chunk] : chunks_) {
        chunk.members.clear();
        chunk.dirty = true;
    }
    constexpr float kChunk = 16.0f;
    for (const engine::Drawable* d : world.drawables(engine::Drawable::Kind::StaticMesh)) {
        const auto* r = static_cast<const engine::MeshRenderer*>(d);
        const Vec3 at = r->gameObject().transform().position();
        // Rounding down, not towards zero, keeps cells equal across the origin: x = 3 gives cell 0
        // and x = -3 gives cell -1. Truncation would put both in cell 0 and make it twice as wide.
        chunks_[{static_cast<int>(std::floor(at.x / kChunk)),
                 static_cast<int>(std::floor(at.y / kChunk)),
                 static_cast<int>(std::floor(at.z / kChunk))}]
            .members.push_back(snapshot(*r));
    }
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second.members.empty()) {
            // The GL objects must go before the entry that holds their names does.
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
    // Tells beginFrame that the stored renderer pointers match this state of the world.
    staticEpoch_ = world.drawablesEpoch(engine::Drawable::Kind::StaticMesh);
}

void SceneDraw::beginFrame(const engine::World& world) {
    frameWorld_ = &world;
    constexpr engine::Drawable::Kind kStill = engine::Drawable::Kind::StaticMesh;
    const std::uint64_t changes = world.drawablesChangeEpoch(kStill);
    // Tested first because the other branch follows stored renderer pointers, which may be used
    // only while the set of renderers is unchanged.
    if (world.drawablesEpoch(kStill) != staticEpoch_) {
        // Renderers joined or left (and so pointers may be stale): sort them out afresh.
        regroupStatic(world);
    } else if (changes != staticChangeEpoch_ || staticColoursChanged()) {
        // Same renderers, but something about them differs, so only the chunks concerned are
        // marked, unless one has moved.
        noticeStaticChanges(world);
    } else {
        // Nothing still moved, switched or changed its looks: walking ten thousand blocks
        // to find that out cost a good part of a frame.
        return;
    }
    // Reached after either kind of update, so the lists below are built from fresh snapshots.
    staticChangeEpoch_ = changes;
    listStaticLooks();
}

void SceneDraw::noticeStaticChanges(const engine::World& world) {
    bool moved = false;
    for (auto& [key, chunk] : chunks_) {
        for (StaticMember& m : chunk.members) {
            const StaticMember now = snapshot(*m.renderer);
            if (now.transformVersion != m.transformVersion) {
                moved = true;  // it may belong to another chunk now
            }
            // Any difference that would show in the merged vertices marks this chunk alone.
            if (now.shown != m.shown || now.material != m.material || now.color != m.color ||
                now.transformVersion != m.transformVersion) {
                chunk.dirty = true;
                m = now;
            }
        }
    }
    // Left until the loops end, because regrouping clears the member lists being walked. It also
    // marks every chunk, so one moved block causes a full rebuild.
    if (moved) {
        regroupStatic(world);
    }
}

void SceneDraw::listStaticLooks() {
    // The few drawn one by one are listed here, so each camera need not walk every block.
    alone_.clear();
    staticColours_.clear();
    for (auto& [key, chunk] : chunks_) {
        for (const StaticMember& m : chunk.members) {
            // Only shown members are listed, so addStaticAlone can rely on a mesh being present.
            if (m.shown && drawnAlone(m)) {
                alone_.push_back(m);
            }
            if (m.material != nullptr) {
                // Keeps the colour as just recorded, so a later edit to the material shows up as a
                // difference in staticColoursChanged.
                staticColours_.emplace(m.renderer->material(), m.color);
            }
        }
    }
}

// Asks the listed materials directly, so a colour edited in place is noticed even when the change
// epoch stands still.
bool SceneDraw::staticColoursChanged() const {
    return std::any_of(staticColours_.begin(), staticColours_.end(),
                       [](const auto& seen) { return seen.first->color() != seen.second; });
}

void SceneDraw::addStaticAlone(const std::array<Vec4, 6>& planes) {
    for (const StaticMember& m : alone_) {
        const engine::MeshRenderer& r = *m.renderer;
        // drawnAlone holds only for members with a material, so m.material is not null here.
        // seeThrough picks the list: a solid textured block still goes with the opaque ones.
        addInstance(r.mesh, r.gameObject().transform().localToWorldMatrix(), m.color,
                    m.material->lit, r.receiveFog, seeThrough(m), planes, m.material);
    }
}

namespace {

// The group of a face by its normal: 0..5 for the six axis directions, 6 for the rest.
int faceGroup(Vec3 n) {
    for (int axis = 0; axis < 3; ++axis) {
        // Allows about 2.5 degrees of tilt, enough for rounding after a rotation.
        if (std::abs(n[axis]) > 0.999f) {
            // Even numbers face the negative way and odd ones the positive: (0, -1, 0) gives 2 and
            // (0, 1, 0) gives 3. drawStatic decodes the number in the same way.
            return axis * 2 + (n[axis] > 0.0f ? 1 : 0);
        }
    }
    return 6;
}

}  // namespace

// Writes the chunk's plain blocks into one vertex buffer, with triangles sorted by facing
// direction so drawStatic can skip whole groups. Bounds come from the final vertices, since a mesh
// may reach past its 16-unit cell.
void SceneDraw::rebuildChunk(StaticChunk& chunk) {
    std::array<std::vector<MergedVertex>, 7> groups;
    // Inside-out bounds, so the first vertex sets both ends. They stay that way in a chunk without
    // geometry, which drawStatic skips by its vertex count.
    chunk.min = Vec3(1e30f);
    chunk.max = Vec3(-1e30f);
    for (const StaticMember& member : chunk.members) {
        if (!member.shown || drawnAlone(member)) {
            continue;
        }
        const engine::MeshRenderer& r = *member.renderer;
        const engine::Mesh& mesh = *r.mesh;
        const Mat4 model = r.gameObject().transform().localToWorldMatrix();
        const glm::mat3 normalMatrix(model);
        const Vec4 color =
            member.material != nullptr ? member.material->colorAtHeight(model[3].y) : member.color;
        // The same order as the instance parameters: bevel edges, lit, fog, snap. The last is 0
        // because snapping is already done below.
        const Vec4 params(static_cast<float>(mesh.bevelEdges),
                          member.material == nullptr || member.material->lit ? 1.0f : 0.0f,
                          r.receiveFog ? 1.0f : 0.0f, 0.0f);
        // Adding to t, not subtracting from the unsigned size, keeps an empty index list from
        // wrapping around. One or two leftover indices are ignored.
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            MergedVertex corners[3];
            for (size_t k = 0; k < 3; ++k) {
                const std::uint32_t index = mesh.indices[t + k];
                Vec3 p = Vec3(model * Vec4(mesh.positions[index], 1.0f));
                // Rounds to the nearest 1/1024 of a unit: 2.0003 times 1024 is about 2048.3, which
                // becomes 2048 and so exactly 2.
                if (mesh.snapToGrid) {
                    // Neighbouring pieces must meet exactly or pin-holes show between them.
                    p = glm::floor(p * 1024.0f + 0.5f) / 1024.0f;
                }
                // Scale in the model matrix changes a normal's length, hence the normalising.
                const Vec3 n = index < mesh.normals.size()
                                   ? glm::normalize(normalMatrix * mesh.normals[index])
                                   : engine::kUp;
                const Vec2 uv = index < mesh.uvs.size() ? mesh.uvs[index] : Vec2(0.0f);
                corners[k] = {p, n, uv, color, params};
                chunk.min = glm::min(chunk.min, p);
                chunk.max = glm::max(chunk.max, p);
            }
            // Taken from the corners, not the stored normals, because whether a face turns its
            // back depends on its real plane. Counter-clockwise winding makes this point outwards.
            const Vec3 faceNormal = glm::cross(corners[1].position - corners[0].position,
                                               corners[2].position - corners[0].position);
            // A triangle without area has no direction, so it joins group 6, which is never
            // skipped for its facing.
            auto& group = groups[static_cast<size_t>(
                glm::length(faceNormal) > 0.0f ? faceGroup(glm::normalize(faceNormal)) : 6)];
            group.insert(group.end(), corners, corners + 3);
        }
    }
    std::vector<MergedVertex> vertices;
    for (size_t g = 0; g < groups.size(); ++g) {
        // Group g runs from its own start to the next one. Sizes 6, 0 and 12 give starts 0, 6, 6
        // and then 18, so an empty group has two equal starts.
        chunk.groupStart[g] = static_cast<GLint>(vertices.size());
        vertices.insert(vertices.end(), groups[g].begin(), groups[g].end());
    }
    // An eighth entry marks the end, so the last group needs no special case.
    chunk.groupStart[7] = static_cast<GLint>(vertices.size());
    if (chunk.vao == 0) {
        glGenVertexArrays(1, &chunk.vao);
        glGenBuffers(1, &chunk.vbo);
    }
    glBindVertexArray(chunk.vao);
    glBindBuffer(GL_ARRAY_BUFFER, chunk.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MergedVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MergedVertex);
    // Locations 7 and 8 hold colour and parameters, as they do for instances. 3 to 6 would carry
    // the model matrix and stay unused. With no divisor set, all of these advance per vertex.
    const std::pair<GLuint, std::pair<GLint, size_t>> attributes[] = {
        {0, {3, offsetof(MergedVertex, position)}},
        {1, {3, offsetof(MergedVertex, normal)}},
        {2, {2, offsetof(MergedVertex, uv)}},
        {7, {4, offsetof(MergedVertex, color)}},
        {8, {4, offsetof(MergedVertex, params)}}};
    for (const auto& [location, layout] : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, layout.first, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(layout.second));
    }
    glBindVertexArray(0);
    chunk.vertexCount = static_cast<GLsizei>(vertices.size());
    chunk.dirty = false;
}

void SceneDraw::drawStatic(const std::array<Vec4, 6>& planes, Vec3 eye) {
    for (auto& [key, chunk] : chunks_) {
        // Rebuilding comes before the visibility test because it also sets the bounds and the
        // count that the test reads.
        if (chunk.dirty) {
            rebuildChunk(chunk);
        }
        if (chunk.vertexCount == 0 || !boxVisible(planes, chunk.min, chunk.max)) {
            continue;
        }
        glBindVertexArray(chunk.vao);
        for (int g = 0; g < 7; ++g) {
            const GLint first = chunk.groupStart[static_cast<size_t>(g)];
            const GLsizei count = chunk.groupStart[static_cast<size_t>(g) + 1] - first;
            if (count == 0) {
                continue;
            }
            if (g < 6) {
                // Faces looking down the axis all turn their backs on an eye beyond the
                // chunk's far side; likewise up.
                const int axis = g / 2;
                const bool positive = (g % 2) == 1;
                // For upward faces in a chunk whose lowest point is y = 4, an eye at y = 2 is
                // below all of them and sees only their backs. The nearest bound is used, so a
                // group is dropped only when no face in it can be seen.
                if ((positive && eye[axis] < chunk.min[axis]) ||
                    (!positive && eye[axis] > chunk.max[axis])) {
                    continue;
                }
            }
            glDrawArrays(GL_TRIANGLES, first, count);
            // Six vertices make one quad, so a group of 36 adds 6 to the count.
            lastInstances_ += static_cast<size_t>(count) / 6;
        }
    }
}

// [SECTION] Lines and effects ---------------------------------------------------------------

void SceneDraw::drawLinesAndEffects(const engine::World& world, const engine::Camera& camera,
                                    const Mat4& viewProj) {
    const engine::Transform& ct = camera.gameObject().transform();
    const Vec3 eye = ct.position();
    // Lines and effects gather in one list and go out in a single call, lines first, so effects
    // blend over them.
    std::vector<FlatVertex> vertices;
    for (const engine::Drawable* d : world.drawables(engine::Drawable::Kind::Line)) {
        if (d->isActiveAndEnabled()) {
            addLine(vertices, *static_cast<const engine::LineRenderer*>(d), eye);
        }
    }
    for (const engine::Drawable* d : world.drawables(engine::Drawable::Kind::Effect)) {
        const auto* e = static_cast<const engine::ParticleEffect*>(d);
        if (e->isActiveAndEnabled() && e->isPlaying()) {
            // The camera's right and up turn each billboard towards this view, so the list is
            // built again for every camera.
            addEffect(vertices, *e, ct.right(), ct.up());
        }
    }
    if (vertices.empty()) {
        return;
    }
    // A ribbon's winding depends on where the eye is, so culling could drop it. This is the last
    // pass that draws, and draw() leaves culling off afterwards.
    glDisable(GL_CULL_FACE);
    glUseProgram(flat_.id());
    glUniformMatrix4fv(flat_.uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    // Replaces the whole store each time, so no capacity is tracked; the layout in flatVao_ refers
    // to the buffer's name and still holds.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FlatVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

}  // namespace render
