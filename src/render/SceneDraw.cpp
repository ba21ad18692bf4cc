// [SECTION] GPU resources — the programs and buffers; each mesh's and merged chunk's buffers
// [SECTION] Drawing       — a frame: opaque batches, merged chunks, see-through ones, flat pass

#include "render/SceneDraw.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/Camera.h"
#include "engine/Mesh.h"
#include "engine/World.h"
#include "render/Lighting.h"
#include "render/Shaders.h"

namespace render {
namespace {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Both lit programs share the view, the light and the fog.
void useLitProgram(const GlProgram& program, const engine::Camera& camera, const Mat4& viewProj) {
    // glUniform calls write to the program in use, so it is selected first. The values stay with
    // that program, which lets draw come back to lit_ for the see-through pass without setting the
    // view, light and fog again.
    glUseProgram(program.id());
    const Vec3 eye = camera.gameObject().transform().position();
    // kSunDirection is about 1.14 long, so it is scaled to unit length before it goes to the
    // shader.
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

// GL takes an attribute's byte offset into the bound buffer in a pointer argument.
void* bufferOffset(std::size_t bytes) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL's own offset form, never dereferenced
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

// [SECTION] GPU resources -------------------------------------------------------------------

bool SceneDraw::init(std::string& error) {
    // The builds stop at the first failure, so error holds the words of the program that failed,
    // and no buffers exist yet at that point.
    if (!lit_.build(shaders::kLitVertex, shaders::kLitFragment, error) ||
        !litMerged_.build(shaders::kMergedVertex, shaders::kLitFragment, error) ||
        !flat_.build(shaders::kFlatVertex, shaders::kFlatFragment, error)) {
        return false;
    }

    // The vertex array records the layout once. Each glVertexAttribPointer call captures the
    // buffer bound to GL_ARRAY_BUFFER at that moment, so flatVbo_ is bound before them; its
    // contents arrive later, in drawFlat.
    glGenVertexArrays(1, &flatVao_);
    glGenBuffers(1, &flatVbo_);
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          bufferOffset(offsetof(FlatVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          bufferOffset(offsetof(FlatVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          bufferOffset(offsetof(FlatVertex, uvSoft)));
    glBindVertexArray(0);
    return true;
}

// Makes GL calls, so the context that the objects were made in must still be current here.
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

// Finds or makes the GPU copy of a mesh and uploads it again when the mesh's version has moved.
// Entries are keyed by address, and keep_ holds the mesh so that its address cannot pass to
// another mesh while the entry lives. The returned reference stays good while other meshes are
// added, since map nodes do not move.
SceneDraw::GpuMesh& SceneDraw::gpuMesh(const std::shared_ptr<const engine::Mesh>& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    keep_[mesh.get()] = mesh;
    if (g.vao == 0) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glGenBuffers(1, &g.instances);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.instances);
        // An instance is read as six vec4s at locations 3 to 8, after the three per-vertex
        // attributes at 0 to 2. The last one, i = 5, is location 8 at byte offset 80, so the start
        // of DrawInstance must keep this layout.
        for (int i = 0; i < 6; ++i) {
            glEnableVertexAttribArray(static_cast<GLuint>(3 + i));
            glVertexAttribPointer(static_cast<GLuint>(3 + i), 4, GL_FLOAT, GL_FALSE,
                                  sizeof(DrawInstance),
                                  bufferOffset(static_cast<size_t>(i) * sizeof(Vec4)));
            // A divisor of 1 moves these attributes on once per instance instead of once per
            // vertex.
            glVertexAttribDivisor(static_cast<GLuint>(3 + i), 1);
        }
        glBindVertexArray(0);
    }
    // A new entry has version 0 and indexCount 0, so a mesh is first uploaded when its version
    // differs from 0; until then drawInstances skips it.
    if (g.version != mesh->version()) {
        // Interleaved position, normal, uv.
        std::vector<float> data;
        const size_t n = mesh->positions.size();
        data.reserve(n * 8);
        for (size_t i = 0; i < n; ++i) {
            const Vec3 p = mesh->positions[i];
            // Normals and uvs may be shorter than positions. The gaps are filled with up and zero,
            // so that every vertex has its eight floats and the stride holds.
            const Vec3 nn = i < mesh->normals.size() ? mesh->normals[i] : engine::kUp;
            const Vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vec2(0.0f);
            data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y});
        }
        // The element buffer binding belongs to the vertex array, so g.vao must be bound before
        // g.ebo is, and unbound before other code binds an element buffer.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                     data.data(), GL_DYNAMIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, bufferOffset(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, bufferOffset(6 * sizeof(float)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                     mesh->indices.data(), GL_DYNAMIC_DRAW);
        glBindVertexArray(0);
        g.indexCount = static_cast<GLsizei>(mesh->indices.size());
        g.version = mesh->version();
    }
    return g;
}

SceneDraw::GpuChunk& SceneDraw::gpuChunk(const MergedChunk& chunk) {
    GpuChunk& g = chunks_[chunk.key];
    if (g.vao == 0) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
    }
    // The buffer is filled only when the revision has moved, so an unchanged chunk costs one
    // lookup however many cameras draw it.
    if (g.revision == chunk.revision) {
        return g;
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(chunk.vertices.size() * sizeof(MergedVertex)),
                 chunk.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MergedVertex);
    // Colour and params use locations 7 and 8, where gpuMesh puts the last two instance vec4s.
    // Here they have no divisor, so they advance with each vertex.
    const std::pair<GLuint, std::pair<GLint, size_t>> attributes[] = {
        {0, {3, offsetof(MergedVertex, position)}},
        {1, {3, offsetof(MergedVertex, normal)}},
        {2, {2, offsetof(MergedVertex, uv)}},
        {7, {4, offsetof(MergedVertex, color)}},
        {8, {4, offsetof(MergedVertex, params)}}};
    for (const auto& [location, layout] : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, layout.first, GL_FLOAT, GL_FALSE, stride,
                              bufferOffset(layout.second));
    }
    glBindVertexArray(0);
    g.revision = chunk.revision;
    return g;
}

void SceneDraw::dropGoneChunks() {
    // The epoch lets a frame in which no chunk was dropped skip the walk over the whole map.
    if (builder_.chunks().dropEpoch() == chunkDropEpoch_) {
        return;
    }
    const auto& kept = builder_.chunks().chunks();
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (kept.count(it->first) == 0) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            // erase returns the next entry; advancing the erased iterator would be undefined.
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
    chunkDropEpoch_ = builder_.chunks().dropEpoch();
}

// [SECTION] Drawing -------------------------------------------------------------------------

void SceneDraw::beginFrame(const engine::World& world) {
    // The builder goes first, so that dropGoneChunks compares against this frame's chunks.
    builder_.beginFrame(world);
    dropGoneChunks();
}

// Draws one half of a batch, the opaque or the see-through instances. lit_ must be the program in
// use, since the uniforms set here are looked up in it.
void SceneDraw::drawBatch(const DrawBatch& batch, bool transparent,
                          const std::filesystem::path& data) {
    const std::vector<DrawInstance>& list = transparent ? batch.transparent : batch.opaque;
    if (list.empty()) {
        return;
    }
    // Texture 0 stands for both no image and an unreadable one; uTextured then tells the shader
    // not to use it.
    const GLuint texture = batch.texture.empty() ? 0 : textures_.get(data, batch.texture);
    glUniform1f(lit_.uniform("uTextured"), texture != 0 ? 1.0f : 0.0f);
    glUniform2f(lit_.uniform("uTextureScale"), batch.textureScale.x, batch.textureScale.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    drawInstances(gpuMesh(batch.mesh), list);
}

void SceneDraw::drawInstances(GpuMesh& g, const std::vector<DrawInstance>& list) {
    if (list.empty() || g.indexCount == 0) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.instances);
    const size_t bytes = list.size() * sizeof(DrawInstance);
    // Storage grows by half as much again as is needed: a list of 1000 bytes reserves 1500, so a
    // later one of 1400 fits without a new allocation. The buffer keeps its name, so the attribute
    // pointers set in gpuMesh still hold.
    if (bytes > g.instanceCapacity) {
        g.instanceCapacity = bytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instanceCapacity), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.data());
    glBindVertexArray(g.vao);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(list.size()));
    lastInstances_ += list.size();
}

// Draws the chosen groups of each chunk; litMerged_ must be in use.
void SceneDraw::drawMerged(const DrawList& list) {
    for (const ChunkDraw& draw : list.merged) {
        const MergedChunk& chunk = *draw.chunk;
        glBindVertexArray(gpuChunk(chunk).vao);
        for (size_t g = 0; g < MergedChunk::kGroups; ++g) {
            if (!draw.groups[g]) {
                continue;
            }
            // Group g runs from groupStart[g] up to groupStart[g + 1], so the array needs one
            // entry more than there are groups. With starts 36 and 72, the group draws 36 vertices
            // from vertex 36.
            const GLint first = chunk.groupStart[g];
            const GLsizei count = chunk.groupStart[g + 1] - first;
            glDrawArrays(GL_TRIANGLES, first, count);
            // Six vertices, two triangles, count as one instance here, so 36 vertices add 6.
            lastInstances_ += static_cast<size_t>(count) / 6;
        }
    }
}

void SceneDraw::drawFlat(const DrawList& list) {
    if (list.flat.empty()) {
        return;
    }
    // Flat shapes show from both sides. Culling stays off afterwards, and draw turns it on again
    // at its start. Blending and the depth mask are taken as draw left them.
    glDisable(GL_CULL_FACE);
    glUseProgram(flat_.id());
    glUniformMatrix4fv(flat_.uniform("uViewProj"), 1, GL_FALSE, &list.viewProj[0][0]);
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.flat.size() * sizeof(FlatVertex)),
                 list.flat.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.flat.size()));
}

void SceneDraw::draw(const engine::World& world, const engine::Camera& camera, int width,
                     int height) {
    // The count starts again with each camera, so after several draws it holds the last one's.
    lastInstances_ = 0;
    const DrawList& list = builder_.build(
        world, camera, static_cast<float>(width) / static_cast<float>(std::max(height, 1)));
    glViewport(0, 0, width, height);
    glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b,
                 camera.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Meshes wind counter-clockwise seen from outside with right-handed maths; the
    // left-handed projection shows that as clockwise.
    glFrontFace(GL_CW);

    const std::filesystem::path& data = world.files().dataFolder();
    useLitProgram(lit_, camera, list.viewProj);
    glUniform1i(lit_.uniform("uTexture"), 0);
    glDisable(GL_BLEND);
    // Opaque surfaces go first and write depth, so that the see-through ones drawn later are
    // hidden behind them.
    for (const auto& [key, batch] : list.batches) {
        drawBatch(batch, false, data);
    }
    useLitProgram(litMerged_, camera, list.viewProj);
    // Merged chunks bind no texture of their own, and the last batch's may still be bound, so
    // texturing is turned off for them.
    glUniform1f(litMerged_.uniform("uTextured"), 0.0f);
    drawMerged(list);
    glEnable(GL_BLEND);
    // Colour blends by the surface's alpha; the image's own alpha only ever grows, so an
    // image a camera renders into (the mini-map) stays opaque wherever it was cleared so.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces still test against the opaque depth but do not write their own, so one
    // cannot cut out another drawn after it.
    glDepthMask(GL_FALSE);
    glUseProgram(lit_.id());
    for (const auto& [key, batch] : list.batches) {
        drawBatch(batch, true, data);
    }
    drawFlat(list);
    // glClear obeys the depth mask, so with writes left off the next camera's clear would keep
    // this one's depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace render
