/*
 * Builds the shared unit shapes and recomputes normals for meshes changed in place. Each shape is
 * assembled from quads and triangles that append their own vertices, so neighbouring faces share
 * none and edges stay sharp. A shape is made on first request, kept in a function-local static and
 * handed out as a pointer to const, so all users of a shape hold the same mesh.
 */
#include "engine/Mesh.h"

#include <array>
#include <cmath>
#include <mutex>

namespace engine {
namespace {

// Corners go round the face in order, counter-clockwise seen from the side n points to. The quad
// is split along a-c into triangles a, b, c and a, c, d. The normal is stored as given, so it must
// agree with the winding.
void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // Taken before the insert, so the indices refer to the four vertices about to be added.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uvs.insert(m.uvs.end(), {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void addTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c) {
    // The normal follows from the winding: swapping two corners flips it. The corners must not lie
    // on one line, or there is no direction to normalise.
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c});
    m.normals.insert(m.normals.end(), {n, n, n});
    m.uvs.insert(m.uvs.end(), {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1)});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Front faces wind counter-clockwise seen from outside in a right-handed frame: the
// renderer culls the others.
std::shared_ptr<Mesh> makeCube() {
    // Six quads of four vertices give 24 vertices and 36 indices, as each corner needs three
    // different normals.
    auto m = std::make_shared<Mesh>();
    m->name = "cube";
    const float h = 0.5f;
    addQuad(*m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    addQuad(*m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    addQuad(*m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    addQuad(*m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    addQuad(*m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    addQuad(*m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    return m;
}

std::shared_ptr<Mesh> makeQuad(std::uint8_t edges) {
    auto m = std::make_shared<Mesh>();
    m->name = "quad";
    // Seen from local -z: x to the right, y up, so the winding below faces -z.
    addQuad(*m, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1});
    // The square's own coordinates, so the bevel follows local x and y whatever the turn.
    m->uvs = {Vec2(1, 0), Vec2(0, 0), Vec2(0, 1), Vec2(1, 1)};
    m->bevelEdges = edges;
    m->snapToGrid = true;
    return m;
}

}  // namespace

void Mesh::recalculateNormals() {
    // Normals start at zero because the triangles add to them below.
    normals.assign(positions.size(), Vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 a = positions[indices[i]];
        // Left unnormalised on purpose of weighting: the cross product's length is twice the
        // triangle's area, so larger triangles pull a shared vertex's normal further.
        const Vec3 n = glm::cross(positions[indices[i + 1]] - a, positions[indices[i + 2]] - a);
        for (int k = 0; k < 3; ++k) {
            normals[indices[i + static_cast<size_t>(k)]] += n;
        }
    }
    for (Vec3& n : normals) {
        // A vertex in no triangle, or whose contributions cancel out, has no direction to
        // normalise and gets up instead.
        n = glm::length(n) > 0.0f ? glm::normalize(n) : kUp;
    }
    // Raises the version so that the renderer uploads the new normals.
    touch();
}

std::shared_ptr<const Mesh> Mesh::cube() {
    static const std::shared_ptr<const Mesh> mesh = makeCube();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::quad() {
    return facePiece(0);
}

std::shared_ptr<const Mesh> Mesh::facePiece(std::uint8_t edges) {
    // One mesh for each combination of the four edge bits, stored at the index equal to its bits:
    // BevelNegX with BevelPosY is 1 + 8 = 9.
    static const std::array<std::shared_ptr<const Mesh>, 16> pieces = [] {
        std::array<std::shared_ptr<const Mesh>, 16> all;
        for (std::uint8_t i = 0; i < 16; ++i) {
            all[i] = makeQuad(i);
        }
        return all;
    }();
    // Bits above the four edges are dropped, which keeps the index within 0 to 15.
    return pieces[edges & 15u];
}

std::shared_ptr<const Mesh> Mesh::ramp() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "ramp";
        const float h = 0.5f;
        // The slope climbs 1 over a run of 1, so its normal leans equally towards +y and -z.
        addQuad(*m, {-h, 0, -h}, {-h, 1, h}, {h, 1, h}, {h, 0, -h}, glm::normalize(Vec3(0, 1, -1)));
        addQuad(*m, {-h, 0, h}, {h, 0, h}, {h, 1, h}, {-h, 1, h}, {0, 0, 1});
        addQuad(*m, {-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, {0, -1, 0});
        // The two sides are triangles because the wedge has no height at local -z.
        addTriangle(*m, {h, 0, -h}, {h, 1, h}, {h, 0, h});
        addTriangle(*m, {-h, 0, -h}, {-h, 0, h}, {-h, 1, h});
        return std::shared_ptr<const Mesh>(m);
    }();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::ring() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "ring";
        constexpr int kSegments = 32;
        const auto at = [](int i, float r) {
            // The last segment ends at i = 32, a full turn, which closes the ring on its starting
            // angle.
            const float a = static_cast<float>(i) * 2.0f * glm::pi<float>() / kSegments;
            return Vec3(r * std::cos(a), 0.0f, r * std::sin(a));
        };
        for (int i = 0; i < kSegments; ++i) {
            // Going from the inner edge to the outer one, with the angle turning from +x to +z,
            // winds the quad counter-clockwise seen from above, matching the up normal.
            addQuad(*m, at(i, kRingInner), at(i + 1, kRingInner), at(i + 1, 1.0f), at(i, 1.0f),
                    kUp);
        }
        return std::shared_ptr<const Mesh>(m);
    }();
    return mesh;
}

}  // namespace engine
