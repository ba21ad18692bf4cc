#pragma once
// A body that physics moves: falls, bounces and comes to rest. Needs exactly one collider
// on its own object.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class ForceMode {
    Force,          ///< continuous, mass-scaled: applied over the next fixed step (N)
    Acceleration,   ///< continuous, ignores mass (m/s²)
    Impulse,        ///< instant, mass-scaled (N·s)
    VelocityChange  ///< instant, ignores mass (m/s)
};

class RigidBody : public Component {
public:
    float mass = 1.0f;
    bool useGravity = true;
    /// A kinematic body is moved by its transform and pushes dynamic bodies aside.
    bool isKinematic = false;
    float drag = 0.0f;          ///< linear damping per second
    float angularDrag = 0.05f;  ///< angular damping per second

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// True when the body has come to rest.
    bool isSleeping() const;

protected:
    void awake() override;

private:
    struct PhysicsBody* body() const;
};

}  // namespace engine
