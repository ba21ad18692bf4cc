#pragma once

#include "engine/Collider.h"

namespace engine {

/// A capsule along the object's y axis: `height` from end to end (caps included) and
/// `radius`, around `center`.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    void setRadius(float r) {
        radius_ = r;
        shapeChanged();
    }
    void setHeight(float h) {
        height_ = h;
        shapeChanged();
    }
    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Capsule;
        s.radius = radius_;
        s.height = height_;
        return s;
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
