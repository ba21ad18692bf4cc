// What character controllers need beyond the general queries: leaving the solids a capsule
// was put into, and parting from other characters it overlaps.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/Physics_local.h"

namespace engine {

bool otherControllerCapsule(const PhysicsBody& body, const btCollisionObject* self,
                            UprightCapsule& out) {
    const btCollisionObject* o = body.object.get();
    if (body.kind != PhysicsBody::Kind::Controller || o == self || body.collider->isTrigger() ||
        !body.collider->participates() ||
        o->getCollisionShape()->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) {
        return false;
    }
    const auto* capsule = static_cast<const btCapsuleShape*>(o->getCollisionShape());
    out.centre = fromBt(o->getWorldTransform().getOrigin());
    out.half = capsule->getHalfHeight();
    out.radius = capsule->getRadius();
    return true;
}

float surfaceGap(const UprightCapsule& a, const UprightCapsule& b) {
    const Vec3 d = b.centre - a.centre;
    const float dy = std::max(0.0f, std::abs(d.y) - a.half - b.half);
    return std::sqrt(d.x * d.x + d.z * d.z + dy * dy) - a.radius - b.radius;
}

namespace {

// Where two characters share an axis, nothing says which way either should go; the pair's
// creation ids pick a direction, the first-made of the two going along it and the other
// against it, so each run parts them the same way and different pairs fan out.
Vec3 partingDirection(std::uint64_t self, std::uint64_t other) {
    const std::uint64_t first = std::min(self, other);
    const std::uint64_t second = std::max(self, other);
    const double turns = static_cast<double>(first) * 0.6180339887498949 +
                         static_cast<double>(second) * 0.7548776662466927;
    const double angle = (turns - std::floor(turns)) * 6.283185307179586;
    const Vec3 d(static_cast<float>(std::cos(angle)), 0.0f, static_cast<float>(std::sin(angle)));
    return self == first ? d : -d;
}

// A capsule whose feet are above the solid's middle rides it: the platform carries a rider
// itself, and a lift that rose into him lifts him with the same move. One whose axis is
// over the solid's floor plan is held in it (under a ceiling, or under a lift that came
// down on him), which the lift's own moves deal with. The rest stand at its side, where a
// platform travelling along the floor runs into them.
bool besideTraveller(Vec3 centre, float feet, const btVector3& low, const btVector3& high) {
    const bool overPlan =
        centre.x > low.x() && centre.x < high.x() && centre.z > low.z() && centre.z < high.z();
    return feet < 0.5f * (low.y() + high.y()) && !overPlan;
}

}  // namespace

Vec3 Physics::separation(const Collider& capsule, Vec3 centre, float clearance) {
    const PhysicsBody* body = capsule.body_;
    if (body == nullptr || body->kind != PhysicsBody::Kind::Controller) {
        return Vec3(0.0f);
    }
    syncTransforms();
    UprightCapsule self;
    const auto* shape = static_cast<const btCapsuleShape*>(body->object->getCollisionShape());
    self.centre = centre;
    self.half = shape->getHalfHeight();
    self.radius = shape->getRadius();
    // Characters are among the few movers: walking them is cheaper than asking the
    // broadphase, whose boxes are mostly the level's blocks. Any overlapping capsule's
    // box overlaps this one's, which rules out the rest at once.
    const btVector3 reach(self.radius, self.half + self.radius, self.radius);
    const btVector3 low = toBt(centre) - reach;
    const btVector3 high = toBt(centre) + reach;
    Vec3 push(0.0f);
    for (const PhysicsBody* near : impl_->movers) {
        const btBroadphaseProxy* proxy = near->object->getBroadphaseHandle();
        if (near == body || proxy == nullptr ||
            !TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax)) {
            continue;
        }
        UprightCapsule other;
        if (!otherControllerCapsule(*near, body->object.get(), other) ||
            surfaceGap(self, other) >= 0.0f) {
            continue;
        }
        // The horizontal distance at which the two are `clearance` apart at this height.
        const float reachBoth = self.radius + other.radius + clearance;
        const float dy =
            std::max(0.0f, std::abs(other.centre.y - centre.y) - self.half - other.half);
        const float wanted = std::sqrt(std::max(0.0f, reachBoth * reachBoth - dy * dy));
        Vec3 away(centre.x - other.centre.x, 0.0f, centre.z - other.centre.z);
        const float apart = glm::length(away);
        away = apart > 1e-5f ? away / apart : partingDirection(body->id, near->id);
        // Half of it: the other character takes the other half when it moves.
        push += away * (0.5f * std::max(0.0f, wanted - apart));
    }
    return push;
}

bool Physics::nearTraveller(const Collider& capsule, Vec3 centre) const {
    const PhysicsBody* body = capsule.body_;
    if (body == nullptr || body->kind != PhysicsBody::Kind::Controller ||
        impl_->travellers.empty()) {
        return false;
    }
    const auto* shape = static_cast<const btCapsuleShape*>(body->object->getCollisionShape());
    const btVector3 reach(shape->getRadius(), shape->getHalfHeight() + shape->getRadius(),
                          shape->getRadius());
    const btVector3 low = toBt(centre) - reach;
    const btVector3 high = toBt(centre) + reach;
    for (const PhysicsBody* traveller : impl_->travellers) {
        const btBroadphaseProxy* proxy = traveller->object->getBroadphaseHandle();
        if (proxy != nullptr && traveller->collider->participates() &&
            TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax) &&
            besideTraveller(centre, low.y(), proxy->m_aabbMin, proxy->m_aabbMax)) {
            return true;
        }
    }
    return false;
}

Vec3 Physics::depenetrate(Collider& capsule, Vec3 centre, int iterations, bool aheadOfTraveller) {
    PhysicsBody* body = capsule.body_;
    if (body == nullptr) {
        return Vec3(0.0f);
    }
    // Other characters are left to `separation`, which parts them a bounded step per move;
    // here each would cost the penetration solver's worst case, and the push out of a crowd
    // could land in the wall beyond it. A barrier is no floor to be pushed up onto: a
    // character in a beam stays where he is and the beam ends at him.
    struct Deepest final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self;
        Vec3 push{0.0f};
        float depth = 0.0f;
        const btCollisionObject* deepest = nullptr;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const PhysicsBody* b = bodyOf(proxy);
            return b != nullptr && b->object.get() != self &&
                   b->kind != PhysicsBody::Kind::Controller && !b->collider->isTrigger() &&
                   b->collider->participates() && b->collider->standable;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            const float d = -cp.getDistance();
            if (d <= depth) {
                return 0;
            }
            // The normal points from the second object toward the first.
            Vec3 n = fromBt(cp.m_normalWorldOnB);
            const btCollisionObject* other = b->getCollisionObject();
            if (a->getCollisionObject() != self) {
                n = -n;
                other = a->getCollisionObject();
            }
            depth = d;
            deepest = other;
            // Standing in what is below: leave straight up, the way a stand-up from a
            // crouch should.
            push = n.y > 0.3f ? kUp * (d / n.y) : n * d;
            return 0;
        }
    };
    const Vec3 start = centre;
    for (int i = 0; i < iterations; ++i) {
        placeBody(capsule, centre);
        Deepest cb;
        cb.self = body->object.get();
        impl_->world.contactTest(body->object.get(), cb);
        if (cb.depth <= 1e-4f) {
            break;
        }
        const Vec3 push = cb.push * 1.001f + glm::normalize(cb.push) * 1e-4f;
        if (!bodyOf(cb.deepest)->collider->travels) {
            centre += push;
            continue;
        }
        const Vec3 out = outOfTraveller(*body, *cb.deepest, centre, push, aheadOfTraveller);
        if (glm::length(out - centre) < 1e-5f) {
            break;
        }
        centre = out;
    }
    placeBody(capsule, centre);
    return centre - start;
}

// A platform moved into him: out of it only as far as the level's own solids let him go.
// Where there is room above it he leaves upward onto its top, as a rider it rose into or
// one whose crouch the ground test put back into it should; otherwise the shortest way.
// One it runs into from the side where he stands is pushed ahead of it as far as there is
// room, the way it pushes one standing in its riders' volume, and onto its top only when a
// wall stops that push. Caught between the two he stays in the platform, never in the wall
// or under the floor.
Vec3 Physics::outOfTraveller(const PhysicsBody& body, const btCollisionObject& traveller,
                             Vec3 centre, Vec3 push, bool aheadFirst) {
    if (aheadFirst && std::abs(push.y) >= std::hypot(push.x, push.z)) {
        return centre;
    }
    const Vec3 ahead = aheadFirst ? pushedAgainstStill(body, centre, push) : centre;
    if (aheadFirst && glm::length(ahead - centre - push) < 1e-5f) {
        return ahead;
    }
    btVector3 low;
    btVector3 high;
    traveller.getCollisionShape()->getAabb(traveller.getWorldTransform(), low, high);
    const auto* shape = static_cast<const btCapsuleShape*>(body.object->getCollisionShape());
    const float foot = centre.y - shape->getHalfHeight() - shape->getRadius();
    const Vec3 up = kUp * (high.y() - foot + 1e-4f);
    const Vec3 onTop = pushedAgainstStill(body, centre, up);
    if (glm::length(onTop - centre - up) < 1e-5f) {
        return onTop;
    }
    return aheadFirst ? ahead : pushedAgainstStill(body, centre, push);
}

Vec3 Physics::pushedAgainstStill(const PhysicsBody& body, Vec3 centre, Vec3 push) {
    const auto* shape = static_cast<const btCapsuleShape*>(body.object->getCollisionShape());
    const Vec3 axis = kUp * shape->getHalfHeight();
    const float length = glm::length(push);
    const Vec3 dir = push / length;
    // Stops this much short of what it meets, so the next query does not start in it.
    constexpr float kClearance = 1e-3f;
    RaycastHit hit;
    if (!capsuleCast(centre - axis, centre + axis, shape->getRadius(), dir, length + kClearance,
                     Layers::kAll, &hit, body.collider, OtherCharacters::PassThrough,
                     Solids::StayingPut)) {
        return centre + push;
    }
    return centre + dir * std::clamp(hit.distance - kClearance, 0.0f, length);
}

}  // namespace engine
