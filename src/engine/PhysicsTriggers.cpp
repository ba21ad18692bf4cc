#include <algorithm>
#include <set>
#include <utility>
#include <vector>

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

// The path from the root of a broadphase tree down to `leaf`, one step a level: 0 where
// the query walks first (the second child), 1 where it walks after.
std::vector<unsigned char> pathTo(const btDbvtNode* leaf) {
    std::vector<unsigned char> path;
    for (const btDbvtNode* n = leaf; n->parent != nullptr; n = n->parent) {
        path.push_back(n->parent->childs[1] == n ? 0 : 1);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// A mover's place in the order in which the broadphase's box query reports what overlaps a
// box: the dynamic tree before the fixed one, each walked depth first from the root with
// the second child first.
struct TreeOrder {
    int set = 0;
    std::vector<unsigned char> path;
    const btCollisionObject* object = nullptr;

    bool operator<(const TreeOrder& other) const {
        return set != other.set ? set < other.set : path < other.path;
    }
};

// The movers whose broadphase boxes overlap `bounds`, in the order the broadphase's box
// query would report them among everything else it holds. Only movers make events with a
// trigger that does not move itself, and they are few, while the query would walk down to
// every block of the level the trigger's box touches.
void moversOverlapping(const std::vector<PhysicsBody*>& movers, const btDbvtVolume& bounds,
                       std::vector<const btCollisionObject*>& found) {
    std::vector<TreeOrder> order;
    for (const PhysicsBody* mover : movers) {
        const auto* proxy = static_cast<const btDbvtProxy*>(mover->object->getBroadphaseHandle());
        if (proxy == nullptr || proxy->leaf == nullptr || !Intersect(proxy->leaf->volume, bounds)) {
            continue;
        }
        const int set = proxy->stage == btDbvtBroadphase::STAGECOUNT ? 1 : 0;
        order.push_back({set, pathTo(proxy->leaf), mover->object.get()});
    }
    std::sort(order.begin(), order.end());
    for (const TreeOrder& o : order) {
        found.push_back(o.object);
    }
}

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
        if (body->moves()) {
            impl_->broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, candidates);
        } else {
            moversOverlapping(impl_->movers,
                              btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax),
                              candidates.found);
        }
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
