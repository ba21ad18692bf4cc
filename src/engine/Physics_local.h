#pragma once
// Physics internals: the Bullet world and the state of trigger pairs.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/PhysicsBody_local.h"

namespace engine {

struct Physics::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // In creation order but for removals, which move the last body into the gap.
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<PhysicsBody*> dynamicBodies;  // the few the simulation moves
    // The few that sense triggers, and the trigger volumes, each in the order they were
    // made (or last rebuilt): the bodies the trigger and parting passes walk.
    std::vector<PhysicsBody*> movers;
    std::vector<PhysicsBody*> triggers;
    // The travelling solids (Collider::travels) that have moved at least once: the few
    // that can move into a character who stands still.
    std::vector<PhysicsBody*> travellers;
    std::uint64_t nextId = 1;
    size_t addedSinceOptimize = 0;

    // A trigger collider and the collider overlapping it, with handles that tell
    // whether either is gone.
    struct Pair {
        Handle<Collider> trigger;
        Handle<Collider> other;
    };
    // Keyed by the bodies' creation ids, so events go out in the same order every run.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> pairs;

    Impl();
};

/// The transform Bullet should hold for a body: the object's pose with the collider's
/// centre applied (upright and unrotated for a controller).
btTransform bodyTransform(const Collider& collider);

/// An upright capsule: the centre, the half length of its axis segment and the radius.
struct UprightCapsule {
    Vec3 centre{0.0f};
    float half = 0.0f;
    float radius = 0.0f;
};

/// The capsule of a solid, participating character controller body that is not `self`;
/// false for any other body. Controllers never turn, so theirs are always upright.
bool otherControllerCapsule(const PhysicsBody& body, const btCollisionObject* self,
                            UprightCapsule& out);

/// How far apart the surfaces of two upright capsules are; negative where they overlap.
/// Exact, and far cheaper than a general contact test, which for two capsules on one axis
/// runs the costliest case of Bullet's penetration solver.
float surfaceGap(const UprightCapsule& a, const UprightCapsule& b);

}  // namespace engine
