#pragma once
// Physics of the world, on Bullet: ray casts, capsule casts and overlaps with layer
// masks, trigger volumes, character controllers and rigid bodies. The world steps it in
// its fixed steps of 0.02 s and then sends the trigger events.
//
// Every query and step first brings the bodies of moved objects up to date, so a query
// sees objects where their transforms put them now.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Object.h"

class btCollisionObject;

namespace engine {

class Collider;
class GameObject;
class World;
struct PhysicsBody;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  ///< the collider's own object
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

class Physics {
public:
    explicit Physics(World& world);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void setGravity(Vec3 g);
    Vec3 gravity() const { return gravity_; }

    // [SECTION] Queries -------------------------------------------------------------------

    /// The first collider along the ray within `maxDistance` on the layers of `mask`,
    /// trigger volumes included. A ray starting inside a collider does not hit it.
    /// `direction` need not be normalised; a zero direction hits nothing.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                 RaycastHit* hit = nullptr);
    /// What a filtered ray may stop at; false passes through the collider.
    using HitFilter = std::function<bool(const RaycastHit&)>;
    /// The nearest collider along the ray that `accept` takes, on the layers of `mask`; the
    /// others are passed through. Cheaper than raycastAll and a search: the walk stops
    /// looking past the nearest accepted hit.
    bool raycastFirst(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                      const HitFilter& accept, RaycastHit* hit = nullptr);
    /// The filter of a ray that trigger volumes let through: it stops at solid colliders.
    static bool isSolid(const RaycastHit& hit);
    /// Every collider along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       LayerMask mask);
    /// The ray against one collider only (it need not be on any mask).
    bool raycastCollider(const Collider& collider, Vec3 origin, Vec3 direction, float maxDistance,
                         RaycastHit* hit);
    /// What other character controllers do to a capsule cast.
    enum class OtherCharacters {
        /// They block, but for those an upright capsule overlaps where it starts: those it
        /// passes through (overlapping characters part by `separation` instead).
        BlockUnlessOverlapped,
        /// None of them blocks.
        PassThrough,
    };
    /// Which solids other than characters a capsule cast meets.
    enum class Solids {
        All,
        /// All but barriers (Collider::standable false): what a character can stand on.
        Standable,
        /// Standable ones that do not travel (Collider::travels false): the level's own.
        StayingPut,
    };
    /// Sweeps a capsule (its sphere centres `bottom` and `top`) along `direction` against
    /// solid colliders only; `ignore` is left out. A hit reports where the capsule stops
    /// touching and the surface normal there.
    bool capsuleCast(Vec3 bottom, Vec3 top, float radius, Vec3 direction, float maxDistance,
                     LayerMask mask, RaycastHit* hit, const Collider* ignore = nullptr,
                     OtherCharacters characters = OtherCharacters::BlockUnlessOverlapped,
                     Solids solids = Solids::All);
    /// The colliders that overlap a sphere, triggers included when asked.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask,
                                         bool includeTriggers);

    /// The triangles of every solid, non-moving collider on the layers of `mask`, in world
    /// space: three indices per triangle into `vertices`. For building navigation meshes.
    void staticTriangles(LayerMask mask, std::vector<Vec3>& vertices, std::vector<int>& indices);

    // [SECTION] Stepping (the world calls these) ------------------------------------------

    /// Brings the bodies of objects whose transforms changed up to date.
    void syncTransforms();
    /// One fixed step of `dt` seconds, then the trigger events of its overlaps.
    void step(double dt);
    /// After a batch of new bodies (a level's blocks, by the thousand in one frame): brings
    /// the bodies up to date and rebalances the broadphase trees once, so rays do not walk a
    /// lopsided tree. The world calls it at the end of each frame's updates, so the cost
    /// (about 0.3 s for 50,000 blocks) falls in the frame that added them, the level's
    /// loading frame, and not in the first step of play; `step` calls it too.
    void settleNewBodies();

    // [SECTION] Membership (colliders call these) -----------------------------------------

    void add(Collider& collider);
    void remove(Collider& collider);
    /// Rebuilds a collider's shape or its kind of body (a rigid body added or removed).
    void rebuild(Collider& collider);
    size_t bodyCount() const;

    // Used by CharacterController::move.
    /// Pushes a controller's capsule body, placed at `centre`, out of the solids it
    /// overlaps; returns the correction. Other controllers and barriers are not pushed out
    /// of; out of a travelling solid it goes only as far as the solids that stay put let
    /// it, so it never ends inside or beyond one of them: onto its top where there is room
    /// (a crouch into it, a lift rising into a rider), or, with `aheadOfTraveller` (it
    /// moved into a character standing still), first ahead of it, the shortest way.
    Vec3 depenetrate(Collider& capsule, Vec3 centre, int iterations = 4,
                     bool aheadOfTraveller = false);
    /// The horizontal move that takes a controller's capsule at `centre` out of half of
    /// its overlap with each other controller, to `clearance` (units) apart; the other
    /// takes the other half when it moves. Zero when it overlaps none. Costs a broadphase
    /// look-up and a few arithmetic operations per overlapping controller.
    Vec3 separation(const Collider& capsule, Vec3 centre, float clearance);
    /// A travelling solid that has moved reaches the box round a controller's capsule
    /// body at `centre` from the side (the feet below its middle, the axis off its floor
    /// plan): one may have run into it while it stood still. Walks only those few solids.
    bool nearTraveller(const Collider& capsule, Vec3 centre) const;
    /// Places a body at `centre` (its shape's centre, world space) at once.
    void placeBody(Collider& collider, Vec3 centre);

private:
    struct Impl;
    void dispatchTriggers();
    /// The centre a controller's capsule body at `centre` reaches when swept by `push`
    /// against the solids that stay put.
    Vec3 pushedAgainstStill(const PhysicsBody& body, Vec3 centre, Vec3 push);
    /// Where a controller's capsule body at `centre` leaves the travelling solid it is
    /// caught in, `push` being the shortest way out, tried first when `aheadFirst`.
    Vec3 outOfTraveller(const PhysicsBody& body, const btCollisionObject& traveller, Vec3 centre,
                        Vec3 push, bool aheadFirst);
    void writeBackDynamicBodies();
    PhysicsBody* makeBody(Collider& collider);
    void destroyBody(PhysicsBody* body);

    World& world_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
