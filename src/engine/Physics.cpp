// [SECTION] Bullet glue — mixed bounce and friction, the contact filter, collider shapes
// [SECTION] Setup       — the collision world, gravity and the body count
// [SECTION] Membership  — bodies made, added, removed and rebuilt for colliders
// [SECTION] Stepping    — transforms in, the fixed step, dynamic bodies written back

#include "engine/Physics.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <set>

#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Physics_local.h"
#include "engine/RigidBody.h"
#include "engine/World.h"

namespace engine {
namespace {

// [SECTION] Bullet glue ---------------------------------------------------------------------

// Bullet multiplies the two surfaces' bounce and friction, so a bouncy grenade would not
// bounce off a block with none; the average lets either surface bring its own.
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}

Collider* colliderOf(const btCollisionObject* o) {
    const PhysicsBody* body = bodyOf(o);
    return body != nullptr ? body->collider : nullptr;
}

// Disabled, inactive and trigger colliders push nothing.
void filteredNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                          const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const Collider* ca = colliderOf(a);
    const Collider* cb = colliderOf(b);
    if (ca == nullptr || cb == nullptr || !ca->participates() || !cb->participates() ||
        ca->isTrigger() || cb->isTrigger()) {
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s, Vec3 scale, bool forDynamicBody,
                                            std::unique_ptr<btTriangleMesh>& mesh) {
    const Vec3 a = glm::abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 half = glm::max(glm::abs(s.size) * a * 0.5f, Vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // Thin boxes get a thinner margin; the box keeps its full extent either way.
            box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.25f));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(1e-4f, s.radius * std::max({a.x, a.y, a.z})));
        case ColliderShape::Kind::Capsule: {
            const float r = std::max(1e-4f, s.radius * std::max(a.x, a.z));
            const float h = std::max(0.0f, s.height * a.y - 2.0f * r);
            return std::make_unique<btCapsuleShape>(r, h);
        }
        case ColliderShape::Kind::Mesh:
        case ColliderShape::Kind::Convex: {
            static const std::vector<Vec3> none;
            const std::vector<Vec3>& v = s.vertices != nullptr ? *s.vertices : none;
            if (s.kind == ColliderShape::Kind::Convex || forDynamicBody) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vec3& p : v) {
                    hull->addPoint(toBt(p * scale), false);
                }
                hull->recalcLocalAabb();
                return hull;
            }
            mesh = std::make_unique<btTriangleMesh>();
            if (s.indices != nullptr) {
                const std::vector<int>& idx = *s.indices;
                for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                    auto at = [&](int k) {
                        return k >= 0 && static_cast<size_t>(k) < v.size()
                                   ? toBt(v[static_cast<size_t>(k)] * scale)
                                   : btVector3(0, 0, 0);
                    };
                    mesh->addTriangle(at(idx[i]), at(idx[i + 1]), at(idx[i + 2]));
                }
            }
            if (mesh->getNumTriangles() == 0) {
                return std::make_unique<btEmptyShape>();
            }
            return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        }
    }
    return std::make_unique<btEmptyShape>();
}

}  // namespace

// [SECTION] Setup ---------------------------------------------------------------------------

Physics::Impl::Impl() {
    dispatcher.setNearCallback(filteredNearCallback);
    world.setForceUpdateAllAabbs(false);
    gCalculateCombinedRestitutionCallback = averageRestitution;
    gCalculateCombinedFrictionCallback = averageFriction;
}

btTransform bodyTransform(const Collider& collider) {
    const Transform& t = collider.gameObject().transform();
    const Vec3 position = t.position();
    if (dynamic_cast<const CharacterController*>(&collider) != nullptr) {
        return btTransform(btQuaternion::getIdentity(), toBt(position + collider.center()));
    }
    const Quat rotation = t.rotation();
    const Vec3 offset = rotation * (collider.center() * t.lossyScale());
    return btTransform(toBt(rotation), toBt(position + offset));
}

Physics::Physics(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    setGravity(gravity_);
}

Physics::~Physics() {
    for (auto& body : impl_->bodies) {
        impl_->world.removeCollisionObject(body->object.get());
        body->collider->body_ = nullptr;
    }
    impl_->bodies.clear();
}

void Physics::setGravity(Vec3 g) {
    gravity_ = g;
    impl_->world.setGravity(toBt(g));
}

size_t Physics::bodyCount() const {
    return impl_->bodies.size();
}

// [SECTION] Membership ----------------------------------------------------------------------

namespace {

// What a collider stands for in the simulation: a controller, a rigid body on its object
// (moved by the simulation, or kinematic and moved by its transform) or fixed scenery.
PhysicsBody::Kind bodyKind(bool controller, const RigidBody* rb) {
    if (controller) {
        return PhysicsBody::Kind::Controller;
    }
    if (rb != nullptr) {
        return rb->isKinematic ? PhysicsBody::Kind::Kinematic : PhysicsBody::Kind::Dynamic;
    }
    return PhysicsBody::Kind::Static;
}

// Small fast bodies (a thrown grenade) must not tunnel through a block: sweep them once they
// move half their thinnest extent in a step.
void guardAgainstTunnelling(btRigidBody& rigid, const btCollisionShape& shape) {
    btVector3 mn, mx;
    shape.getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 extent = mx - mn;
    const float size = std::max(0.01f, std::min({extent.x(), extent.y(), extent.z()}));
    rigid.setCcdMotionThreshold(size * 0.5f);
    rigid.setCcdSweptSphereRadius(size * 0.4f);
}

// The Bullet body of a rigid body component: massless when kinematic.
void makeRigidObject(PhysicsBody& body, const RigidBody& rb, const btTransform& pose) {
    const bool dynamic = body.kind == PhysicsBody::Kind::Dynamic;
    const float mass = dynamic ? std::max(rb.mass, 1e-3f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
        body.shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.shape.get(), inertia);
    info.m_startWorldTransform = pose;
    auto rigid = std::make_unique<btRigidBody>(info);
    // Drag slows a body by e^(-drag·t), the way Bullet's damping fraction per second does.
    rigid->setDamping(1.0f - std::exp(-std::max(rb.drag, 0.0f)),
                      1.0f - std::exp(-std::max(rb.angularDrag, 0.0f)));
    if (dynamic) {
        // Without rolling resistance a ball on the blocks rolls on for ever.
        rigid->setRollingFriction(0.1f);
        rigid->setSpinningFriction(0.1f);
        guardAgainstTunnelling(*rigid, *body.shape);
    } else {
        rigid->setCollisionFlags(rigid->getCollisionFlags() |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setActivationState(DISABLE_DEACTIVATION);
    }
    body.object = std::move(rigid);
}

// A body the simulation never moves: scenery, or a controller that moves itself.
void makeFixedObject(PhysicsBody& body, const btTransform& pose) {
    body.object = std::make_unique<btCollisionObject>();
    body.object->setCollisionShape(body.shape.get());
    body.object->setWorldTransform(pose);
    body.object->setCollisionFlags(body.object->getCollisionFlags() |
                                   (body.kind == PhysicsBody::Kind::Controller
                                        ? btCollisionObject::CF_KINEMATIC_OBJECT
                                        : btCollisionObject::CF_STATIC_OBJECT));
    // Never simulated: kept asleep so the world does not recompute their bounds every
    // step (they are updated when they move).
    body.object->setActivationState(ISLAND_SLEEPING);
}

// The collider's surface: a trigger pushes nothing, bounce and friction are its own.
void applySurface(PhysicsBody& body, const Collider& collider) {
    if (collider.isTrigger()) {
        body.object->setCollisionFlags(body.object->getCollisionFlags() |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    body.object->setRestitution(collider.bounciness);
    body.object->setFriction(collider.friction);
    body.object->setUserPointer(&body);
}

void addToWorld(btDiscreteDynamicsWorld& world, PhysicsBody& body, const RigidBody* rb,
                Vec3 gravity) {
    if (btRigidBody* rigid = body.rigid()) {
        world.addRigidBody(rigid);
        if (body.kind == PhysicsBody::Kind::Dynamic) {
            rigid->setGravity(rb->useGravity ? toBt(gravity) : btVector3(0, 0, 0));
        }
        return;
    }
    // Only dynamic bodies need contact pairs: blocks touching blocks, or a controller
    // standing on them, would fill the pair cache for nothing.
    const int group = body.kind == PhysicsBody::Kind::Static ? btBroadphaseProxy::StaticFilter
                                                             : btBroadphaseProxy::KinematicFilter;
    world.addCollisionObject(body.object.get(), group, btBroadphaseProxy::DefaultFilter);
}

}  // namespace

PhysicsBody* Physics::makeBody(Collider& collider) {
    auto body = std::make_unique<PhysicsBody>();
    body->collider = &collider;
    body->id = impl_->nextId++;
    GameObject& o = collider.gameObject();
    const bool controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
    const RigidBody* rb = controller ? nullptr : o.getComponent<RigidBody>();
    body->kind = bodyKind(controller, rb);
    body->mover =
        body->kind != PhysicsBody::Kind::Static || o.getComponent<CharacterController>() != nullptr;
    body->builtScale =
        body->kind == PhysicsBody::Kind::Controller ? Vec3(1.0f) : o.transform().lossyScale();
    body->shape = makeShape(collider.shape(), body->builtScale,
                            body->kind == PhysicsBody::Kind::Dynamic, body->mesh);

    const btTransform pose = bodyTransform(collider);
    if (rb != nullptr) {
        makeRigidObject(*body, *rb, pose);
    } else {
        makeFixedObject(*body, pose);
    }
    applySurface(*body, collider);
    addToWorld(impl_->world, *body, rb, gravity_);

    PhysicsBody* raw = body.get();
    ++o.physicsBodies_;
    if (raw->kind == PhysicsBody::Kind::Dynamic) {
        impl_->dynamicBodies.push_back(raw);
    }
    if (raw->mover) {
        impl_->movers.push_back(raw);
    }
    if (collider.isTrigger()) {
        impl_->triggers.push_back(raw);
    }
    raw->slot = impl_->bodies.size();
    impl_->bodies.push_back(std::move(body));
    return raw;
}

void Physics::destroyBody(PhysicsBody* body) {
    if (btRigidBody* rigid = body->rigid()) {
        impl_->world.removeRigidBody(rigid);
    } else {
        impl_->world.removeCollisionObject(body->object.get());
    }
    std::erase(impl_->dynamicBodies, body);
    std::erase(impl_->movers, body);
    std::erase(impl_->triggers, body);
    std::erase(impl_->travellers, body);
    --body->collider->gameObject().physicsBodies_;
    auto& list = impl_->bodies;
    const size_t slot = body->slot;
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

void Physics::add(Collider& collider) {
    if (collider.body_ != nullptr) {
        return;
    }
    collider.body_ = makeBody(collider);
    // Only a body new to the world counts towards rebalancing the trees whole. One rebuilt
    // in place (a gate's beam cut or freed) leaves them no more lopsided than it found them:
    // counted, every 257th took one frame 60-120 ms on a level of ten thousand blocks.
    ++impl_->addedSinceOptimize;
    if (dynamic_cast<CharacterController*>(&collider) != nullptr) {
        // Colliders that joined before the controller now move with a controller.
        for (Collider* other : collider.gameObject().getComponents<Collider>()) {
            if (other != &collider && other->body_ != nullptr && !other->body_->mover) {
                rebuild(*other);
            }
        }
    }
}

void Physics::remove(Collider& collider) {
    if (collider.body_ == nullptr) {
        return;
    }
    // Both sides of every pair it was in hear it leave.
    std::vector<Impl::Pair> leaving;
    const std::uint64_t id = collider.body_->id;
    for (auto it = impl_->pairs.begin(); it != impl_->pairs.end();) {
        if (it->first.first == id || it->first.second == id) {
            leaving.push_back(it->second);
            it = impl_->pairs.erase(it);
        } else {
            ++it;
        }
    }
    destroyBody(collider.body_);
    collider.body_ = nullptr;
    for (const Impl::Pair& p : leaving) {
        if (p.trigger && p.other) {
            world_.sendTrigger(p.trigger->gameObject(), TriggerPhase::Exit, *p.other);
            world_.sendTrigger(p.other->gameObject(), TriggerPhase::Exit, *p.trigger);
        }
    }
}

void Physics::rebuild(Collider& collider) {
    if (collider.body_ == nullptr) {
        return;
    }
    // It keeps its id, and so its trigger pairs.
    Vec3 velocity(0.0f);
    if (btRigidBody* rigid = collider.body_->rigid()) {
        velocity = fromBt(rigid->getLinearVelocity());
    }
    const std::uint64_t id = collider.body_->id;
    destroyBody(collider.body_);
    collider.body_ = makeBody(collider);
    collider.body_->id = id;
    if (btRigidBody* rigid = collider.body_->rigid();
        rigid != nullptr && !rigid->isStaticOrKinematicObject()) {
        rigid->setLinearVelocity(toBt(velocity));
    }
}

// [SECTION] Stepping ------------------------------------------------------------------------

void Physics::placeBody(Collider& collider, Vec3 centre) {
    PhysicsBody* body = collider.body_;
    if (body == nullptr) {
        return;
    }
    btTransform pose = body->object->getWorldTransform();
    pose.setOrigin(toBt(centre));
    body->object->setWorldTransform(pose);
    impl_->world.updateSingleAabb(body->object.get());
}

void Physics::syncTransforms() {
    for (GameObject* o : world_.takeChangedTransforms()) {
        if (o->physicsBodies_ == 0) {
            continue;
        }
        for (const auto& component : o->components()) {
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (collider == nullptr || collider->body_ == nullptr) {
                continue;
            }
            PhysicsBody* body = collider->body_;
            if (body->kind != PhysicsBody::Kind::Controller &&
                o->transform().lossyScale() != body->builtScale) {
                rebuild(*collider);
                continue;
            }
            if (body->kind == PhysicsBody::Kind::Dynamic && body->written &&
                o->transform().position() == body->writtenPosition &&
                o->transform().rotation() == body->writtenRotation) {
                continue;  // only our own write-back moved it
            }
            const btTransform pose = bodyTransform(*collider);
            body->object->setWorldTransform(pose);
            if (btRigidBody* rigid = body->rigid()) {
                rigid->setInterpolationWorldTransform(pose);
                rigid->activate(true);
            }
            impl_->world.updateSingleAabb(body->object.get());
            if (collider->travels && !body->listedTraveller) {
                body->listedTraveller = true;
                impl_->travellers.push_back(body);
            }
        }
    }
}

void Physics::settleNewBodies() {
    if (impl_->addedSinceOptimize <= 256) {
        return;
    }
    syncTransforms();
    impl_->broadphase.optimize();
    impl_->addedSinceOptimize = 0;
}

void Physics::step(double dt) {
    syncTransforms();
    settleNewBodies();
    // A disabled body stands still, out of the simulation, until it is enabled again.
    bool anyAwake = false;
    for (PhysicsBody* body : impl_->dynamicBodies) {
        const Collider* collider = body->collider;
        btRigidBody* rigid = body->rigid();
        const bool suspended = rigid->getActivationState() == DISABLE_SIMULATION;
        if (!collider->participates() && !suspended) {
            rigid->forceActivationState(DISABLE_SIMULATION);
        } else if (collider->participates() && suspended) {
            rigid->forceActivationState(ACTIVE_TAG);
            rigid->activate(true);
        }
        anyAwake = anyAwake || rigid->isActive();
    }
    // The simulation only moves dynamic bodies; with none awake there is nothing to do.
    if (anyAwake) {
        impl_->world.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
        writeBackDynamicBodies();
    }
    dispatchTriggers();
}

void Physics::writeBackDynamicBodies() {
    for (PhysicsBody* body : impl_->dynamicBodies) {
        if (!body->rigid()->isActive()) {
            continue;
        }
        const btTransform& pose = body->object->getWorldTransform();
        Transform& t = body->collider->gameObject().transform();
        const Quat rotation = fromBt(pose.getRotation());
        const Vec3 offset = rotation * (body->collider->center() * t.lossyScale());
        t.setRotation(rotation);
        t.setPosition(fromBt(pose.getOrigin()) - offset);
        body->writtenPosition = t.position();
        body->writtenRotation = t.rotation();
        body->written = true;
    }
}

}  // namespace engine
