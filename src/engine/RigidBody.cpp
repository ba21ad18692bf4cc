/*
 * Passes velocities and forces to the Bullet body held by the collider on the same object. The
 * body is looked up through the collider on each call, so no pointer here can go stale when
 * physics rebuilds it. While there is no Bullet rigid body, setters do nothing and velocities read
 * as zero.
 */
#include "engine/RigidBody.h"

#include <cassert>

#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/PhysicsBody_local.h"
#include "engine/World.h"

namespace engine {

PhysicsBody* RigidBody::body() const {
    const auto* c = getComponent<Collider>();
    return c != nullptr ? c->body_ : nullptr;
}

void RigidBody::awake() {
    // A collider that joined physics before this body did is remade as part of it.
    auto colliders = gameObject().getComponents<Collider>();
    // With asserts compiled out, extra colliders are ignored and the first is used.
    assert(colliders.size() <= 1 &&
           "RigidBody: give its object exactly one collider; child objects may carry more.");
    if (!colliders.empty()) {
        world().physics().rebuild(*colliders.front());
    }
}

Vec3 RigidBody::velocity() const {
    const PhysicsBody* b = body();
    return b != nullptr && b->rigid() != nullptr ? fromBt(b->rigid()->getLinearVelocity())
                                                 : Vec3(0.0f);
}

void RigidBody::setVelocity(Vec3 v) {
    if (PhysicsBody* b = body(); b != nullptr && b->rigid() != nullptr) {
        b->rigid()->setLinearVelocity(toBt(v));
        // Bullet does not move a sleeping body, so a new velocity would have no effect until
        // something woke it. True forces the wake even for static or kinematic bodies.
        b->rigid()->activate(true);
    }
}

Vec3 RigidBody::angularVelocity() const {
    const PhysicsBody* b = body();
    return b != nullptr && b->rigid() != nullptr ? fromBt(b->rigid()->getAngularVelocity())
                                                 : Vec3(0.0f);
}

void RigidBody::setAngularVelocity(Vec3 w) {
    if (PhysicsBody* b = body(); b != nullptr && b->rigid() != nullptr) {
        b->rigid()->setAngularVelocity(toBt(w));
        b->rigid()->activate(true);
    }
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
    PhysicsBody* b = body();
    btRigidBody* r = b != nullptr ? b->rigid() : nullptr;
    // A kinematic body follows its transform, so forces are dropped before it is woken.
    if (r == nullptr || isKinematic) {
        return;
    }
    r->activate(true);
    const btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force:
            r->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet multiplies a force by the inverse mass, so this multiplies by the mass first:
            // at mass 2 the inverse is 0.5 and the force doubles. The floor avoids dividing by an
            // inverse mass of zero.
            r->applyCentralForce(f * (1.0f / std::max(r->getInvMass(), 1e-6f)));
            break;
        case ForceMode::Impulse:
            r->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            r->setLinearVelocity(r->getLinearVelocity() + f);
            break;
    }
}

bool RigidBody::isSleeping() const {
    const PhysicsBody* b = body();
    // A missing body counts as sleeping, so true does not prove that one exists.
    return b == nullptr || b->rigid() == nullptr || !b->rigid()->isActive();
}

}  // namespace engine
