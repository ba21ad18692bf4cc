#pragma once

#include "engine/Collider.h"

namespace engine {

/// A box of `size` around `center`, turned and scaled with its object.
class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 s) {
        size_ = s;
        shapeChanged();
    }
    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Box;
        s.size = size_;
        return s;
    }

private:
    Vec3 size_{1.0f};
};

}  // namespace engine
