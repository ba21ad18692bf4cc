#include <set>
#include <utility>

#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/Physics_local.h"
#include "engine/World.h"

namespace engine {
namespace {

struct Candidates final : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct Touching final : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0.0f) {
            touching = true;
        }
        return 0;
    }
};

}  // namespace

// A trigger volume senses the colliders of moving things (character controllers and
// rigid bodies), and a moving trigger senses what it passes. Candidates come from the
// broadphase around each trigger volume, of which a level has few; the exact shapes decide.
void Physics::dispatchTriggers() {
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    std::set<Key> current;
    std::vector<Impl::Pair> found;
    for (PhysicsBody* body : impl_->triggers) {
        Collider* trigger = body->collider;
        if (!trigger->participates()) {
            continue;
        }
        const btBroadphaseProxy* proxy = body->object->getBroadphaseHandle();
        Candidates candidates;
        impl_->broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, candidates);
        for (const btCollisionObject* o : candidates.found) {
            const PhysicsBody* otherBody = bodyOf(o);
            // Two triggers make no event, nor do two things that never move.
            if (otherBody == nullptr || otherBody == body ||
                (!body->moves() && !otherBody->moves())) {
                continue;
            }
            Collider* sensed = otherBody->collider;
            if (!sensed->participates() || sensed->isTrigger()) {
                continue;
            }
            const Key key{body->id, otherBody->id};
            if (current.count(key) != 0) {
                continue;
            }
            Touching exact;
            impl_->world.contactPairTest(body->object.get(), const_cast<btCollisionObject*>(o),
                                         exact);
            if (exact.touching) {
                current.insert(key);
                found.push_back({Handle<Collider>(trigger), Handle<Collider>(sensed)});
            }
        }
    }

    std::vector<Impl::Pair> exits;
    for (auto it = impl_->pairs.begin(); it != impl_->pairs.end();) {
        if (current.count(it->first) == 0) {
            exits.push_back(it->second);
            it = impl_->pairs.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<std::pair<Impl::Pair, TriggerPhase>> events;
    for (const Impl::Pair& p : found) {
        const Key key{p.trigger->body_->id, p.other->body_->id};
        const bool known = impl_->pairs.count(key) != 0;
        if (!known) {
            impl_->pairs.emplace(key, p);
        }
        events.push_back({p, known ? TriggerPhase::Stay : TriggerPhase::Enter});
    }
    for (const Impl::Pair& p : exits) {
        events.push_back({p, TriggerPhase::Exit});
    }
    // Sent after the bookkeeping: handlers may move, disable or destroy what they touch.
    for (const auto& [p, phase] : events) {
        if (p.trigger && p.other) {
            world_.sendTrigger(p.trigger->gameObject(), phase, *p.other);
        }
        if (p.trigger && p.other) {
            world_.sendTrigger(p.other->gameObject(), phase, *p.trigger);
        }
    }
}

}  // namespace engine
