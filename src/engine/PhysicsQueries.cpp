// [SECTION] Ray tests        — a ray against one box, sphere or body's shape
// [SECTION] Broadphase walk  — rays through both trees, nearest box first
// [SECTION] Collectors       — what capsule sweeps and overlap tests keep
// [SECTION] Static triangles — boxes and mesh shapes as triangles for navigation
// [SECTION] Queries          — raycasts, the capsule cast, sphere overlaps, static triangles

#include <algorithm>
#include <cmath>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Physics_local.h"

namespace engine {
namespace {

// [SECTION] Ray tests -----------------------------------------------------------------------

bool onMask(const Collider& c, LayerMask mask) {
    // One shared bit is enough for a match, and a mask of zero matches no collider at all.
    return (mask & Layers::maskOf(c.gameObject().layer())) != 0;
}

// Ray against a box in its own frame; the slab test is exact and far cheaper than a
// general convex cast, and most of a level is boxes.
bool rayBox(const btTransform& pose, const btVector3& half, Vec3 origin, Vec3 dir,
            float maxDistance, float& t, Vec3& normal) {
    // The ray is moved into the box's frame so the faces line up with the axes. A rigid pose keeps
    // lengths, so with a unit `dir` the t found here is already a world distance.
    const btTransform inv = pose.inverse();
    const btVector3 o = inv * toBt(origin);
    const btVector3 d = inv.getBasis() * toBt(dir);
    // The stretch of the ray inside all slabs seen so far. It starts wider than any real value, so
    // the first slab the ray crosses replaces both ends; `axis` stays -1 if none does.
    float tNear = -1e30f;
    float tFar = 1e30f;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a slab is between its faces for its whole length or never, and
        // dividing by this component would blow up.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) {
                return false;
            }
            continue;
        }
        // With half 1, o = -5 and d = 1, the faces lie at 4 and 6 and the sign stays -1. With o =
        // 5 and d = -1 they come out as 6 and 4, so they are swapped and the sign becomes +1.
        // Either way the normal faces back along the ray.
        float t1 = (-half[i] - o[i]) / d[i];
        float t2 = (half[i] - o[i]) / d[i];
        float s = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        // The box is entered at the last slab entered, so the largest near distance decides both t
        // and the face. On an exact edge the lower axis keeps the hit.
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
            sign = s;
        }
        tFar = std::min(tFar, t2);
        // Either the slabs have no stretch in common, or the whole box lies behind the origin.
        if (tNear > tFar || tFar < 0.0f) {
            return false;
        }
    }
    if (axis < 0 || tNear < 0.0f || tNear > maxDistance) {
        return false;  // starts inside, or too far
    }
    btVector3 n(0, 0, 0);
    // A single signed axis in the box's frame; only the rotation is applied to it, since a
    // direction must not pick up the pose's position.
    n[axis] = sign;
    t = tNear;
    normal = fromBt(pose.getBasis() * n);
    return true;
}

// Solves for the point where the ray is one radius from the centre. `dir` must be unit length: the
// quadratic's leading term is taken as 1 and left out.
bool raySphere(Vec3 centre, float radius, Vec3 origin, Vec3 dir, float maxDistance, float& t,
               Vec3& normal) {
    const Vec3 m = origin - centre;
    const float b = glm::dot(m, dir);
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f) {
        return false;  // starts inside
    }
    const float disc = b * b - c;
    // From outside, a positive b means the ray is heading away from the centre; a negative
    // discriminant means its line passes the sphere by.
    if (b > 0.0f || disc < 0.0f) {
        return false;
    }
    // The smaller root is the entry point. A centre 10 straight ahead with radius 2 gives b = -10,
    // c = 96, a discriminant of 4 and t = 8.
    t = -b - std::sqrt(disc);
    if (t > maxDistance) {
        return false;
    }
    normal = glm::normalize(origin + dir * t - centre);
    return true;
}

// Picks the cheapest exact test for the shape and leaves the rest to Bullet. `dir` must be unit
// length, and t and normal mean something only when this returns true.
bool rayShape(const PhysicsBody& body, Vec3 origin, Vec3 dir, float maxDistance, float& t,
              Vec3& normal) {
    const btCollisionObject& o = *body.object;
    const btTransform& pose = o.getWorldTransform();
    const btCollisionShape* shape = o.getCollisionShape();
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            // Bullet keeps a box's inner size with the collision margin taken off, so the extents
            // with margin are the ones that give the real faces.
            return rayBox(pose, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(),
                          origin, dir, maxDistance, t, normal);
        case SPHERE_SHAPE_PROXYTYPE:
            return raySphere(fromBt(pose.getOrigin()),
                             static_cast<const btSphereShape*>(shape)->getRadius(), origin, dir,
                             maxDistance, t, normal);
        default: {
            const btVector3 from = toBt(origin);
            const btVector3 to = toBt(origin + dir * maxDistance);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            // Tests this one object without going through the world. The cast is needed because
            // Bullet takes a non-const pointer.
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to),
                                            const_cast<btCollisionObject*>(&o), shape, pose, cb);
            if (!cb.hasHit()) {
                return false;
            }
            // Bullet reports a fraction of the segment, so 0.25 of a 40 unit ray becomes 10, the
            // same measure the box and sphere tests return.
            t = cb.m_closestHitFraction * maxDistance;
            normal = glm::normalize(fromBt(cb.m_hitNormalWorld));
            return true;
        }
    }
}

// [SECTION] Broadphase walk -----------------------------------------------------------------

// Entry distance of a ray into an axis-aligned box, or a negative number for a miss.
float rayAabb(const btVector3& mn, const btVector3& mx, Vec3 o, Vec3 invDir, float limit) {
    // Starting at 0 makes a box that holds the origin count as entered at once, and starting the
    // far end at `limit` turns boxes beyond it into misses.
    float t0 = 0.0f;
    float t1 = limit;
    for (int i = 0; i < 3; ++i) {
        float a = (mn[i] - o[i]) * invDir[i];
        float b = (mx[i] - o[i]) * invDir[i];
        if (a > b) {
            std::swap(a, b);
        }
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) {
            return -1.0f;
        }
    }
    return t0;
}

// Walks both broadphase trees nearest box first, skipping every box that starts beyond
// the closest hit so far: a ray through a level of separate blocks touches few of them.
class RayWalk {
public:
    // `dir` must be unit length for hit distances to be right. With `all` false one nearest hit is
    // kept; with it true every accepted hit is. `accept` is borrowed and must outlive the walk;
    // null accepts everything.
    RayWalk(Vec3 origin, Vec3 dir, float maxDistance, LayerMask mask, bool all,
            const Physics::HitFilter* accept = nullptr)
        : origin_(origin),
          dir_(dir),
          maxDistance_(maxDistance),
          mask_(mask),
          all_(all),
          accept_(accept) {
        for (int i = 0; i < 3; ++i) {
            // A large finite number stands in for the inverse of zero. Outside the slab both
            // products are huge with the same sign, a miss; inside they have opposite signs and
            // leave the range alone. Infinity would give NaN for an origin exactly on a face.
            invDir_[i] = dir[i] == 0.0f ? 1e30f : 1.0f / dir[i];
        }
    }

    // May be called for several roots in turn. `hits` carries over, so a hit from the first tree
    // already shortens the search of the second.
    void walk(const btDbvtNode* root) {
        if (root == nullptr) {
            return;
        }
        struct Entry {
            const btDbvtNode* node;
            float t;
        };
        // Each step takes one entry off and puts at most two back, so the stack grows by no more
        // than one entry per level of the tree.
        Entry stack[128];
        int top = 0;
        const float t =
            rayAabb(root->volume.Mins(), root->volume.Maxs(), origin_, invDir_, limit());
        if (t < 0.0f) {
            return;
        }
        stack[top++] = {root, t};
        while (top > 0) {
            const Entry e = stack[--top];
            // The limit may have shrunk since this entry was pushed: a box entered at 12 is
            // dropped once something has been hit at 8.
            if (e.t > limit()) {
                continue;
            }
            if (e.node->isleaf()) {
                // Bullet's tree broadphase keeps the object's proxy in the leaf's data pointer.
                test(static_cast<const btBroadphaseProxy*>(e.node->data));
                continue;
            }
            const float ta = rayAabb(e.node->childs[0]->volume.Mins(),
                                     e.node->childs[0]->volume.Maxs(), origin_, invDir_, limit());
            const float tb = rayAabb(e.node->childs[1]->volume.Mins(),
                                     e.node->childs[1]->volume.Maxs(), origin_, invDir_, limit());
            // Push the farther child first so the nearer one is taken next.
            const bool aFirst = ta >= 0.0f && (tb < 0.0f || ta <= tb);
            const Entry a{e.node->childs[0], ta};
            const Entry b{e.node->childs[1], tb};
            const Entry& nearer = aFirst ? a : b;
            const Entry& farther = aFirst ? b : a;
            // A missed child has a negative distance and is not pushed. If both miss, it doesn't
            // matter which of them was called nearer.
            if (farther.t >= 0.0f && top < 127) {
                stack[top++] = farther;
            }
            if (nearer.t >= 0.0f && top < 127) {
                stack[top++] = nearer;
            }
        }
    }

    // Holds at most one hit unless all are wanted, in which case they are in the order the tree
    // gave them and `castRay` sorts them.
    std::vector<RaycastHit> hits;

private:
    // Collecting all hits never shortens the ray; otherwise the best hit so far does, and both the
    // box tests and the shape tests stop there.
    float limit() const { return all_ || hits.empty() ? maxDistance_ : hits.front().distance; }

    void test(const btBroadphaseProxy* proxy) {
        const PhysicsBody* body = bodyOf(proxy);
        // Triggers are let through on purpose of the query's contract: a ray reports them, and a
        // caller that wants solids filters with `accept` or `isSolid`.
        if (body == nullptr || !onMask(*body->collider, mask_) || !body->collider->participates()) {
            return;
        }
        float t = 0.0f;
        Vec3 n(0.0f);
        // The shape is tested only up to the current limit, so a success is never farther than the
        // kept hit and may replace it below without comparing distances.
        if (!rayShape(*body, origin_, dir_, limit(), t, n)) {
            return;
        }
        const RaycastHit hit{body->collider, &body->collider->gameObject(), origin_ + dir_ * t, n,
                             t};
        // Asked before the hit is stored, so a refused one does not shorten the ray and whatever
        // stands behind it can still be found.
        if (accept_ != nullptr && !(*accept_)(hit)) {
            return;
        }
        if (all_ || hits.empty()) {
            hits.push_back(hit);
        } else {
            hits.front() = hit;
        }
    }

    Vec3 origin_;
    Vec3 dir_;
    Vec3 invDir_{0.0f};
    float maxDistance_;
    LayerMask mask_;
    bool all_;
    const Physics::HitFilter* accept_;
};

// Common to `raycast`, `raycastFirst` and `raycastAll`, which call `syncTransforms` before it. The
// result is sorted nearest first, and empty on a miss or unusable input.
std::vector<RaycastHit> castRay(btDbvtBroadphase& broadphase, Vec3 origin, Vec3 direction,
                                float maxDistance, LayerMask mask, bool all,
                                const Physics::HitFilter* accept = nullptr) {
    const float len = glm::length(direction);
    // A zero direction cannot be normalised. The negated comparison also turns away a NaN
    // distance, which `maxDistance <= 0` would let through.
    if (len <= 0.0f || !(maxDistance > 0.0f)) {
        return {};
    }
    // Level geometry is bounded; an endless ray is cut to a length that covers any level.
    RayWalk walk(origin, direction / len, std::min(maxDistance, 1e5f), mask, all, accept);
    // Bullet keeps recently moved objects in the first tree and settled ones in the second, so
    // both must be walked to see everything.
    walk.walk(broadphase.m_sets[0].m_root);
    walk.walk(broadphase.m_sets[1].m_root);
    std::sort(walk.hits.begin(), walk.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // A member of a local is not moved out by itself; without the explicit move the whole vector
    // would be copied.
    return std::move(walk.hits);
}

// [SECTION] Collectors ----------------------------------------------------------------------

// Convex sweep results that skip what the caller asked to leave out, triggers, character
// controllers the capsule already overlaps, and surfaces the motion moves away from.
struct SweepCollector final : btCollisionWorld::ClosestConvexResultCallback {
    LayerMask mask;
    const Collider* ignore;
    // The full displacement, not a unit vector; only the sign of its dot product with a normal is
    // used.
    btVector3 motion;
    // World bounds of the capsule over the whole sweep, start and end included.
    btVector3 sweptMin;
    btVector3 sweptMax;
    bool passCharacters = false;
    Physics::Solids solids = Physics::Solids::All;
    UprightCapsule start;  // radius 0 when the cast is not upright

    SweepCollector(const btVector3& from, const btVector3& to, LayerMask m, const Collider* skip,
                   btVector3 mn, btVector3 mx)
        : ClosestConvexResultCallback(from, to),
          mask(m),
          ignore(skip),
          motion(to - from),
          sweptMin(mn),
          sweptMax(mx) {}

    // Runs before the costly convex cast for a pair. It replaces Bullet's own group and mask test,
    // so the rules here alone decide what can be hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* body = bodyOf(proxy);
        if (body == nullptr || body->collider == ignore || body->collider->isTrigger() ||
            !body->collider->participates() || !onMask(*body->collider, mask) ||
            !meetsSolid(*body->collider)) {
            return false;
        }
        // The broadphase pads every box; the exact bounds rule out the floor a capsule
        // glides over, which would otherwise cost a full convex cast each.
        const btCollisionObject* o = body->object.get();
        btVector3 mn, mx;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
        // Boxes that merely touch still count as meeting, so a surface exactly at the end of the
        // sweep is not lost.
        if (mn.x() > sweptMax.x() || mx.x() < sweptMin.x() || mn.y() > sweptMax.y() ||
            mx.y() < sweptMin.y() || mn.z() > sweptMax.z() || mx.z() < sweptMin.z()) {
            return false;
        }
        // Characters that already overlap pass through one another and part by
        // `separation` instead: a sweep that starts inside a capsule could only stop at
        // once, and costs Bullet a full penetration solve each.
        if (body->kind != PhysicsBody::Kind::Controller) {
            return true;
        }
        UprightCapsule other;
        // With two radii of 0.4 and axes 0.7 apart at the same height the gap is -0.1 and the
        // other is passed through; at 1.0 apart it is 0.2 and he blocks. A cast that is not
        // upright has no gap to measure, so it is stopped by controllers unless `passCharacters`
        // is set.
        return !passCharacters &&
               (start.radius <= 0.0f || !otherControllerCapsule(*body, nullptr, other) ||
                surfaceGap(start, other) >= 0.0f);
    }

    bool meetsSolid(const Collider& c) const {
        switch (solids) {
            case Physics::Solids::All:
                return true;
            case Physics::Solids::Standable:
                return c.standable;
            case Physics::Solids::StayingPut:
                // What `pushedAgainstStill` asks for: a character being pushed out of a platform
                // must be stopped by the level, not by the platform itself.
                return c.standable && !c.travels;
        }
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        // Bullet hands over the normal in world space or in the hit object's frame, and it must be
        // in world space to compare with `motion`.
        const btVector3 n =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Sliding counts as not blocked too: motion (1, 0, 0) over a floor with normal (0, 1, 0)
        // gives 0. Returning the unchanged fraction keeps the search open for other surfaces.
        if (n.dot(motion) >= 0.0f) {
            return m_closestHitFraction;  // moving away from it: not blocked
        }
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Gathers each touched collider once, in the order Bullet reports them. The probe, mask and
// trigger choice must be set before the test runs.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    LayerMask mask;
    bool includeTriggers;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* body = bodyOf(proxy);
        return body != nullptr && body->collider->participates() && onMask(*body->collider, mask) &&
               (includeTriggers || !body->collider->isTrigger());
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet can also report near points that are still apart; a distance of exactly zero
        // counts as touching.
        if (cp.getDistance() > 0.0f) {
            return 0;
        }
        // The probe may come as either object of the pair, so the other one has to be picked out
        // by comparison.
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        Collider* c = bodyOf(other)->collider;
        // One pair can yield several contact points, and a mesh one per triangle, so repeats are
        // dropped here.
        if (std::find(found.begin(), found.end(), c) == found.end()) {
            found.push_back(c);
        }
        return 0;
    }
};

// [SECTION] Static triangles ----------------------------------------------------------------

void appendBox(const btTransform& pose, const btVector3& half, std::vector<Vec3>& v,
               std::vector<int>& idx) {
    // Indices are offset by what is already in the list, so many bodies can share one pair of
    // vectors.
    const int base = static_cast<int>(v.size());
    // The bits of i choose the signs of x, y and z: corner 5, binary 101, is (+x, -y, +z). The
    // face table below depends on this numbering.
    for (int i = 0; i < 8; ++i) {
        const btVector3 corner((i & 1) ? half.x() : -half.x(), (i & 2) ? half.y() : -half.y(),
                               (i & 4) ? half.z() : -half.z());
        v.push_back(fromBt(pose * corner));
    }
    // Outward-facing when seen from outside, counter-clockwise in a right-handed frame.
    static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                    {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // Each quad is cut along its first diagonal: {0, 2, 3, 1} becomes 0, 2, 3 and 0, 3, 1, both
    // facing -z. A box adds 8 vertices and 36 indices.
    for (const auto& f : faces) {
        idx.insert(idx.end(),
                   {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
    }
}

// Receives a mesh's triangles in its own frame and appends them in world space. The three pointers
// are borrowed and must be set before use.
struct TriangleAppender final : btTriangleCallback {
    const btTransform* pose;
    std::vector<Vec3>* v;
    std::vector<int>* idx;
    void processTriangle(btVector3* tri, int, int) override {
        // Every triangle gets three vertices of its own; corners shared between neighbours are not
        // merged.
        const int base = static_cast<int>(v->size());
        for (int i = 0; i < 3; ++i) {
            v->push_back(fromBt((*pose) * tri[i]));
            idx->push_back(base + i);
        }
    }
};

}  // namespace

// [SECTION] Queries -------------------------------------------------------------------------

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                      RaycastHit* hit) {
    // Must come before the walk, which reads poses and boxes straight from the Bullet world.
    syncTransforms();
    auto hits = castRay(impl_->broadphase, origin, direction, maxDistance, mask, false);
    if (hits.empty()) {
        return false;
    }
    // `hit` is optional, and is left untouched when nothing was struck.
    if (hit != nullptr) {
        *hit = hits.front();
    }
    return true;
}

bool Physics::raycastFirst(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                           const HitFilter& accept, RaycastHit* hit) {
    syncTransforms();
    // The filter may be called for several hits, and not strictly nearest first, because boxes are
    // visited by where the ray enters them rather than by where it meets the shape. It should not
    // depend on the order.
    auto hits = castRay(impl_->broadphase, origin, direction, maxDistance, mask, false, &accept);
    if (hits.empty()) {
        return false;
    }
    if (hit != nullptr) {
        *hit = hits.front();
    }
    return true;
}

bool Physics::isSolid(const RaycastHit& hit) {
    return hit.collider != nullptr && !hit.collider->isTrigger();
}

bool Physics::raycastCollider(const Collider& collider, Vec3 origin, Vec3 direction,
                              float maxDistance, RaycastHit* hit) {
    syncTransforms();
    const float len = glm::length(direction);
    // The caller named the collider, so no mask, trigger or participation check is made; only a
    // collider without a body or an unusable ray is turned away.
    if (collider.body_ == nullptr || len <= 0.0f || !(maxDistance > 0.0f)) {
        return false;
    }
    const Vec3 dir = direction / len;
    float t = 0.0f;
    Vec3 n(0.0f);
    if (!rayShape(*collider.body_, origin, dir, maxDistance, t, n)) {
        return false;
    }
    if (hit != nullptr) {
        *hit = {const_cast<Collider*>(&collider), &collider.gameObject(), origin + dir * t, n, t};
    }
    return true;
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            LayerMask mask) {
    syncTransforms();
    // Gives one hit per body, its nearest, and includes triggers.
    return castRay(impl_->broadphase, origin, direction, maxDistance, mask, true);
}

bool Physics::capsuleCast(Vec3 bottom, Vec3 top, float radius, Vec3 direction, float maxDistance,
                          LayerMask mask, RaycastHit* hit, const Collider* ignore,
                          OtherCharacters characters, Solids solids) {
    syncTransforms();
    const float len = glm::length(direction);
    if (len <= 0.0f || !(maxDistance > 0.0f)) {
        return false;
    }
    const Vec3 dir = direction / len;
    const Vec3 mid = (bottom + top) * 0.5f;
    // `bottom` and `top` are the centres of the end spheres, and Bullet's height is the distance
    // between them. Centres at 0.4 and 1.4 with radius 0.4 give a height of 1.0 and a capsule 1.8
    // long from tip to tip.
    btCapsuleShape shape(radius, glm::length(top - bottom));
    // Equal ends make a plain sphere, whose axis cannot be normalised; any direction would do, and
    // up needs no turn.
    const Vec3 axis = glm::length(top - bottom) > 1e-6f ? glm::normalize(top - bottom) : kUp;
    const btQuaternion turn = toBt(Quat(kUp, axis));
    const btTransform from(turn, toBt(mid));
    const btTransform to(turn, toBt(mid + dir * maxDistance));
    // The capsule keeps its orientation along a straight path, so the box around its start and end
    // bounds contains the whole sweep.
    btVector3 mn0, mx0, mn1, mx1;
    shape.getAabb(from, mn0, mx0);
    shape.getAabb(to, mn1, mx1);
    mn0.setMin(mn1);
    mx0.setMax(mx1);
    SweepCollector cb(from.getOrigin(), to.getOrigin(), mask, ignore, mn0, mx0);
    cb.passCharacters = characters == OtherCharacters::PassThrough;
    cb.solids = solids;
    // `surfaceGap` measures vertical capsules only. The tolerance absorbs rounding, and the
    // absolute value accepts ends given in reverse order.
    if (std::abs(axis.y) > 0.9999f) {
        cb.start = {mid, glm::length(top - bottom) * 0.5f, radius};
    }
    impl_->world.convexSweepTest(&shape, from, to, cb);
    if (!cb.hasHit()) {
        return false;
    }
    if (hit != nullptr) {
        const PhysicsBody* body = bodyOf(cb.m_hitCollisionObject);
        hit->collider = body->collider;
        hit->gameObject = &body->collider->gameObject();
        hit->point = fromBt(cb.m_hitPointWorld);
        hit->normal = glm::normalize(fromBt(cb.m_hitNormalWorld));
        // The fraction is of `maxDistance`, so the result is a world distance however long the
        // given direction was.
        hit->distance = cb.m_closestHitFraction * maxDistance;
    }
    return true;
}

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, LayerMask mask,
                                              bool includeTriggers) {
    syncTransforms();
    btSphereShape shape(radius);
    // The probe is never added to the world, so it can live on the stack beside its shape, which
    // must outlast the test.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCollector cb;
    cb.probe = &probe;
    cb.mask = mask;
    cb.includeTriggers = includeTriggers;
    impl_->world.contactTest(&probe, cb);
    return std::move(cb.found);
}

// Appends to both vectors without clearing them; every three indices make one triangle in world
// space.
void Physics::staticTriangles(LayerMask mask, std::vector<Vec3>& vertices,
                              std::vector<int>& indices) {
    syncTransforms();
    for (const auto& body : impl_->bodies) {
        const Collider* collider = body->collider;
        if (body->kind != PhysicsBody::Kind::Static || collider->isTrigger() ||
            !collider->participates() || !onMask(*collider, mask)) {
            continue;
        }
        const btTransform& pose = body->object->getWorldTransform();
        const btCollisionShape* shape = body->shape.get();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            appendBox(pose, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(),
                      vertices, indices);
        } else if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            TriangleAppender cb;
            cb.pose = &pose;
            cb.v = &vertices;
            cb.idx = &indices;
            // Bounds this wide let every triangle of the mesh through.
            static_cast<const btConcaveShape*>(shape)->processAllTriangles(
                &cb, btVector3(-1e30f, -1e30f, -1e30f), btVector3(1e30f, 1e30f, 1e30f));
        } else {
            // Round and hull shapes stand in as their bounding boxes: close enough to
            // mark the ground they cover.
            btVector3 mn, mx;
            // Measured in the shape's own frame, so the box turns with the body and fits closer
            // than a world-aligned one would.
            shape->getAabb(btTransform::getIdentity(), mn, mx);
            btTransform centred = pose;
            // The shape need not be centred on its origin: one spanning 0 to 4 in x has half
            // extent 2 and its middle at 2, so the pose is shifted there before `appendBox` builds
            // evenly around it.
            centred.setOrigin(pose * ((mn + mx) * 0.5f));
            appendBox(centred, (mx - mn) * 0.5f, vertices, indices);
        }
    }
}

}  // namespace engine
