#pragma once
// Position, rotation and scale of a scene object, and the object hierarchy.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

/// Every GameObject has exactly one Transform; it holds the local position, rotation and
/// scale relative to the parent, and the ordered list of children.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Hierarchy ---------------------------------------------------------------------------

    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world position, rotation and (as far as a
    /// rotated parent allows) scale are kept, otherwise the local values are. A null parent
    /// makes the object a root. Parenting an object under itself or a descendant is refused.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* getChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Finds a descendant by a '/'-separated path of child names ("Body/Head"); each step
    /// takes the first child of that name, active or not. Null when a step has no match.
    Transform* find(std::string_view path) const;
    /// True when this is `other` or lies below it.
    bool isChildOf(const Transform& other) const;

    // Local values ------------------------------------------------------------------------
    // Setting a value a transform already has changes nothing: no version, no physics
    // sync, so game code may write a pose every frame.

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        if (p != localPosition_) {
            localPosition_ = p;
            touch();
        }
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) {
        const Quat n = glm::normalize(q);
        if (n != localRotation_) {
            localRotation_ = n;
            touch();
        }
    }
    Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (s != localScale_) {
            localScale_ = s;
            touch();
        }
    }

    // World values ------------------------------------------------------------------------

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(eulerToQuat(degrees)); }
    /// Product of the local scales up the chain (exact only without rotated, skewed parents).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    /// Cached until this transform or a parent changes.
    Mat4 localToWorldMatrix() const;
    /// Changes whenever this transform's world placement may have changed.
    std::uint64_t version() const { return version_; }
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    // Operations --------------------------------------------------------------------------

    /// Turns by `degrees` about `axis`, the axis read in local (Self) or world space.
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    /// Turns by Euler angles (z, x, y order), read in local (Self) or world space.
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void translate(Vec3 delta, Space space = Space::Self);
    /// Turns so that forward points at `target` (world space), up leaning toward `up`.
    void lookAt(Vec3 target, Vec3 up = kUp);

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    /// Rotates a direction from local to world space; scale does not apply.
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

private:
    friend class GameObject;
    friend class World;
    void detachChild(Transform* child);
    /// Marks this transform and everything below it as moved, for physics to catch up.
    void touch();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    bool changed_ = false;
    std::uint64_t version_ = 1;
    mutable std::uint64_t cachedVersion_ = 0;
    mutable Mat4 cachedWorld_{1.0f};
};

}  // namespace engine
