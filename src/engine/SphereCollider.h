#pragma once

#include "engine/Collider.h"

namespace engine {

/// A sphere around `center`; its radius scales with the object's largest scale axis.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        shapeChanged();
    }
    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Sphere;
        s.radius = radius_;
        return s;
    }

private:
    float radius_ = 0.5f;
};

}  // namespace engine
