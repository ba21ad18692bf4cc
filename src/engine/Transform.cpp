/*
 * Keeps local values and derives world ones through the chain of parents. World setters convert
 * into the parent's space and hand over to the local setters, which call touch when a value really
 * changes. touch raises the version here and in the whole subtree, which outdates the cached world
 * matrices, and queues the owners for the world.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // isChildOf also holds for the transform itself, so this refuses self-parenting too.
    if (parent != nullptr && parent->isChildOf(*this)) {
        assert(!"Transform::setParent: the new parent lies below this object; that would make a cycle.");
        return;
    }
    // Read before the links change; afterwards these would be computed through the new parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_ != nullptr) {
        parent_->detachChild(this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    // Needed even when the local values stay the same, since a new parent alone moves the subtree
    // and the setters below skip equal values.
    touch();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 ps = parent_ != nullptr ? parent_->lossyScale() : Vec3(1.0f);
        // Undoes the parent's scale per axis: world scale 6 under a parent scale of 2 gives local
        // 3. An axis the parent flattens to 0 cannot be recovered and gets 0.
        localScale_ =
            Vec3(ps.x != 0 ? worldScale.x / ps.x : 0.0f, ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                 ps.z != 0 ? worldScale.z / ps.z : 0.0f);
        touch();
    }
}

void Transform::touch() {
    ++version_;
    if (owner_->drawableKinds() != 0) {
        owner_->world().drawablesChanged(owner_->drawableKinds());
    }
    // The flag keeps an owner from being queued twice. The children are visited regardless,
    // because their versions must rise on every change.
    if (!changed_) {
        changed_ = true;
        owner_->world().changedTransforms_.push_back(owner_);
    }
    for (Transform* child : children_) {
        child->touch();
    }
}

void Transform::detachChild(Transform* child) {
    // Closes the gap without reordering the remaining siblings, whose order getChild and find
    // depend on.
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Transform* Transform::getChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty steps are skipped, so "/Body//Head" finds the same as "Body/Head". An empty path
        // returns this transform.
        if (step.empty()) {
            continue;
        }
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->gameObject().name() == step) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        at = next;
    }
    return const_cast<Transform*>(at);
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

Vec3 Transform::position() const {
    return parent_ != nullptr ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ != nullptr ? parent_->inverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quat& q) {
    const Quat n = glm::normalize(q);
    // Solves parent * local = world for the local rotation.
    setLocalRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * n : n);
}

Vec3 Transform::lossyScale() const {
    return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

Mat4 Transform::localToWorldMatrix() const {
    // Versions start at 1 and the cached one at 0, so the first call always computes.
    if (cachedVersion_ == version_) {
        return cachedWorld_;
    }
    Mat4 local = glm::mat4_cast(localRotation_);
    // Scaling the rotation's columns gives rotation * scale, so points are scaled first, then
    // turned, then moved.
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.0f);
    cachedWorld_ = parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
    cachedVersion_ = version_;
    return cachedWorld_;
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    const Quat turn = angleAxis(degrees, axis);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    const Quat turn = eulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::translate(Vec3 delta, Space space) {
    // The delta is turned but not scaled: one unit along z moves one world unit even at scale 2.
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    const Vec3 d = target - position();
    // A target at this very position gives no direction, so the rotation is left alone.
    if (glm::length(d) > 0.0f) {
        setRotation(lookRotation(d, up));
    }
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

}  // namespace engine
