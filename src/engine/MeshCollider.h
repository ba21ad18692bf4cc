#pragma once

#include <vector>

#include "engine/Collider.h"

namespace engine {

/// Triangles in local units (a ramp's wedge), or with `convex` their convex hull, which
/// rigid bodies need. Static triangle meshes block controllers and rays.
class MeshCollider : public Collider {
public:
    /// `indices` holds three vertex indices per triangle, wound either way.
    void setMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
        vertices_ = std::move(vertices);
        indices_ = std::move(indices);
        shapeChanged();
    }
    bool convex() const { return convex_; }
    void setConvex(bool c) {
        convex_ = c;
        shapeChanged();
    }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = convex_ ? ColliderShape::Kind::Convex : ColliderShape::Kind::Mesh;
        s.vertices = &vertices_;
        s.indices = &indices_;
        return s;
    }

private:
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
    bool convex_ = false;
};

}  // namespace engine
