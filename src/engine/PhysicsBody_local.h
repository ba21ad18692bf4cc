#pragma once
// Physics internals shared by Physics*.cpp: what a collider is made of in Bullet.
// Only physics sources include this.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider;

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat fromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

struct PhysicsBody {
    enum class Kind { Static, Controller, Kinematic, Dynamic };

    Collider* collider = nullptr;
    Kind kind = Kind::Static;
    std::uint64_t id = 0;  // creation order: keeps every walk over bodies deterministic
    size_t slot = 0;       // index in the physics' body list
    std::unique_ptr<btTriangleMesh> mesh;  // owned triangles of a mesh shape
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Kinematic and Dynamic
    Vec3 builtScale{1.0f};
    // The pose last written back from the simulation, so the sync does not undo it.
    Vec3 writtenPosition{0.0f};
    Quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool written = false;

    // Senses trigger volumes: controllers, rigid bodies, and colliders that share an
    // object with a controller.
    bool mover = false;
    bool moves() const { return mover; }
    // Listed among the travelling solids that have moved (Impl::travellers).
    bool listedTraveller = false;
    btRigidBody* rigid() const { return btRigidBody::upcast(object.get()); }
};

/// The body a Bullet object belongs to (every object physics makes carries one), or null.
inline PhysicsBody* bodyOf(const btCollisionObject* o) {
    return static_cast<PhysicsBody*>(o->getUserPointer());
}
inline PhysicsBody* bodyOf(const btBroadphaseProxy* proxy) {
    return bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

}  // namespace engine
