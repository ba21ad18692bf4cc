#pragma once
// Colliders: the shapes physics sees on a scene object.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Physics;
struct PhysicsBody;

/// What physics needs to build a collider's shape, in the object's local units.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh, Convex };
    Kind kind = Kind::Box;
    Vec3 size{1.0f};                              ///< box: full size
    float radius = 0.5f;                          ///< sphere, capsule
    float height = 2.0f;                          ///< capsule: total height along y, caps included
    const std::vector<Vec3>* vertices = nullptr;  ///< mesh, convex
    const std::vector<int>* indices = nullptr;    ///< mesh: three per triangle
};

/// Base of every collider. A collider joins physics when it wakes and leaves when it is
/// destroyed; while it or its object is disabled or inactive, it is neither hit, nor
/// blocks, nor triggers. A trigger collider senses instead of blocking.
///
/// Shape values are set through setters so physics hears of the change.
class Collider : public Component {
public:
    Collider() { skipFrameHooks(); }
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    /// Offset of the shape from the object's origin, in local units.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    /// Bounce (0..1) and friction of the surface, for rigid bodies touching it.
    float bounciness = 0.0f;
    float friction = 0.6f;
    /// False for a thin barrier (a laser beam): it stops characters from the side, but they
    /// never stand on it, step onto it or are pushed out of it.
    bool standable = true;
    /// Moved about by its object during play (a platform's block): a character caught in it
    /// is pushed out only as far as the solids that stay put let him go.
    bool travels = false;

    virtual ColliderShape shape() const = 0;

    /// True when physics should treat it as present now.
    bool participates() const { return body_ != nullptr && isActiveAndEnabled(); }

protected:
    void awake() final;
    void onDestroy() final;
    /// Tells physics to rebuild the shape after a change.
    void shapeChanged();
    Physics* physics() const;

private:
    friend class Physics;
    friend class RigidBody;
    bool trigger_ = false;
    Vec3 center_{0.0f};
    PhysicsBody* body_ = nullptr;
};

}  // namespace engine
