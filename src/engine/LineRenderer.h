#pragma once
// A polyline drawn as a flat band facing the camera (laser beams, vision rays, routes).

#include <vector>

#include "engine/Drawable.h"
#include "engine/Material.h"

namespace engine {

class LineRenderer : public Drawable {
public:
    LineRenderer() : Drawable(Kind::Line) {}
    /// Points in world space, or in the object's local space when `useWorldSpace` is false.
    std::vector<Vec3> points;
    bool useWorldSpace = true;
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    Vec4 startColor{1.0f, 0.1f, 0.1f, 1.0f};
    Vec4 endColor{1.0f, 0.1f, 0.1f, 1.0f};
    /// Optional; its colour tints the line.
    std::shared_ptr<Material> material;

    void setPositions(std::vector<Vec3> p) { points = std::move(p); }
    void setPosition(int index, Vec3 p);
    int positionCount() const { return static_cast<int>(points.size()); }
    /// Grows or shrinks the point list, new points at the origin.
    void setPositionCount(int n) { points.resize(static_cast<size_t>(n < 0 ? 0 : n), Vec3(0.0f)); }
    /// A point in world space.
    Vec3 worldPoint(int index) const;
};

}  // namespace engine
