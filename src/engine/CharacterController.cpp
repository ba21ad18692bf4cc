#include "engine/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/Physics.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-6f;
// Characters that overlap part by at most this share of the radius per move: a crowd
// started on one spot spreads out in a second or so, and nobody is flung out of it.
constexpr float kPartingPerMove = 0.25f;
constexpr Physics::OtherCharacters kBlockUnlessOverlapped =
    Physics::OtherCharacters::BlockUnlessOverlapped;
// Up and down a character meets only what he can stand on: a barrier (a laser beam) stops
// him from the side alone, so he neither lands on one nor hits his head on it.
constexpr Physics::Solids kUnderfoot = Physics::Solids::Standable;
// A flag of the across pass alone, never reported: it was stopped by a barrier, which no
// step-up may take him over.
constexpr std::uint32_t kMetBarrier = 1u << 8;

// The capsule of one move, and the sweeps and probes its passes make.
class MoveCapsule {
public:
    MoveCapsule(Physics& ph, const CharacterController& cc)
        : ph_(ph),
          self_(cc),
          radius_(cc.radius()),
          half_(std::max(0.0f, std::max(cc.height(), 2.0f * cc.radius()) * 0.5f - cc.radius())),
          // A hair of tolerance so a slope of exactly the limit counts as walkable.
          cosSlope_(std::cos(slopeRadians(cc)) - 1e-3f),
          tanSlope_(std::tan(slopeRadians(cc))) {}

    float cosSlope() const { return cosSlope_; }
    float tanSlope() const { return tanSlope_; }

    // Moves the capsule centre along `v`, stopping a skin short of what it meets.
    bool sweep(Vec3& at, Vec3 v, RaycastHit& hit,
               Physics::OtherCharacters characters = kBlockUnlessOverlapped,
               Physics::Solids solids = Physics::Solids::All) const {
        const float len = glm::length(v);
        if (len < kEpsilon) {
            return false;
        }
        const Vec3 dir = v / len;
        const float skin = self_.skinWidth;
        if (!ph_.capsuleCast(at - kUp * half_, at + kUp * half_, radius_, dir, len + skin,
                             Layers::kAll, &hit, &self_, characters, solids)) {
            at += v;
            return false;
        }
        // Closer than the skin already (it started touching): back off to the skin.
        const float travel = std::clamp(hit.distance - skin, -skin, len);
        at += dir * travel;
        hit.distance = std::max(travel, 0.0f);
        return true;
    }

    // A capsule touching an edge reports its own curvature as the normal; what it may stand
    // on or climb is the surface there, found by a short ray just past the contact.
    Vec3 surfaceNormal(const RaycastHit& hit, Vec3 axisPoint) const {
        Vec3 out = hit.point - axisPoint;
        out.y = 0.0f;
        if (glm::length(out) < kEpsilon || hit.collider == nullptr) {
            return hit.normal;
        }
        const Vec3 probe = hit.point + glm::normalize(out) * 0.02f + kUp * 0.05f;
        RaycastHit surface;
        if (ph_.raycastCollider(*hit.collider, probe, -kUp, 0.2f, &surface)) {
            return surface.normal;
        }
        return hit.normal;
    }

    // Across by `horizontal`, sliding along what it meets and up walkable slopes; true when
    // a wall stopped it.
    bool slideAcross(Vec3& at, Vec3 horizontal, std::uint32_t& flags,
                     Physics::OtherCharacters characters = kBlockUnlessOverlapped) const {
        Vec3 remaining = horizontal;
        for (int i = 0; i < 4 && glm::length(remaining) > kEpsilon; ++i) {
            RaycastHit hit;
            const float len = glm::length(remaining);
            if (!sweep(at, remaining, hit, characters)) {
                break;
            }
            remaining *= 1.0f - hit.distance / len;
            Vec3 n = hit.normal;
            const Vec3 s = surfaceNormal(hit, at);
            // Up a walkable slope; an edge of level ground met side-on (a seam between
            // blocks) gives nothing to climb and counts as a wall.
            // The climb keeps the horizontal pace: rise as much as the slope asks for.
            if (n.y >= cosSlope_ && s.y >= cosSlope_ && glm::dot(n, s) > 0.99f &&
                std::abs(glm::dot(remaining, s)) > 1e-4f * glm::length(remaining)) {
                const Vec3 across(remaining.x, 0.0f, remaining.z);
                remaining = across + kUp * (-glm::dot(across, s) / s.y);
                continue;
            }
            flags |= CollisionSides;
            if (hit.collider != nullptr && !hit.collider->standable) {
                flags |= kMetBarrier;
            }
            n.y = 0.0f;
            if (glm::length(n) < kEpsilon) {
                break;
            }
            n = glm::normalize(n);
            remaining -= n * glm::dot(remaining, n);
            remaining.y = 0.0f;
        }
        return (flags & CollisionSides) != 0;
    }

    // Down by `drop`, or by up to `snap` more when ground is that close.
    bool dropDown(Vec3& at, float drop, float snap, std::uint32_t& flags, RaycastHit& hit) const {
        Vec3 probe = at;
        if (sweep(probe, -kUp * (drop + snap), hit, kBlockUnlessOverlapped, kUnderfoot)) {
            at = probe;
            flags |= CollisionBelow;
            return true;
        }
        at -= kUp * drop;
        return false;
    }

private:
    Physics& ph_;
    const CharacterController& self_;
    float radius_;
    float half_;
    float cosSlope_;
    float tanSlope_;

    static float slopeRadians(const CharacterController& cc) {
        return glm::radians(std::clamp(cc.slopeLimit, 0.0f, 89.0f));
    }
};

float horizontalDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec3(a.x - b.x, 0.0f, a.z - b.z));
}

// The across pass again from a step higher, kept only if it gets further than `flat` did
// and comes down on ground it can stand on. True, with `c` and `flags` taken over, when
// the step is kept.
bool stepUpAcross(const MoveCapsule& capsule, float stepOffset, Vec3 horizontal, float fall,
                  float snap, Vec3 flat, Vec3& c, std::uint32_t& flags) {
    Vec3 high = c;
    RaycastHit upHit;
    capsule.sweep(high, kUp * stepOffset, upHit, kBlockUnlessOverlapped, kUnderfoot);
    const float lifted = high.y - c.y;
    std::uint32_t highFlags = flags;
    capsule.slideAcross(high, horizontal, highFlags);
    if (lifted <= kEpsilon || horizontalDistance(high, c) <= horizontalDistance(flat, c) + 1e-4f) {
        return false;
    }
    RaycastHit downHit;
    const bool landed = capsule.dropDown(high, lifted + fall, snap, highFlags, downHit);
    if (!landed || capsule.surfaceNormal(downHit, high).y < capsule.cosSlope()) {
        return false;
    }
    c = high;
    flags = highFlags;
    return true;
}

// Half of the way out of every other character it overlaps, a bounded step per move,
// sliding along the walls it meets so that it never ends in one.
Vec3 partFromCharacters(Physics& ph, const CharacterController& cc, const MoveCapsule& capsule,
                        Vec3 c) {
    Vec3 push = ph.separation(cc, c, cc.skinWidth);
    const float len = glm::length(push);
    const float most = kPartingPerMove * cc.radius();
    if (len > most) {
        push *= most / len;
    }
    std::uint32_t flags = CollisionNone;
    capsule.slideAcross(c, push, flags, Physics::OtherCharacters::PassThrough);
    return c;
}

// Up by the rise, across (a step higher where that gets further), and down by the fall,
// snapping to ground that falls away no steeper than the slope limit if it stood before.
std::uint32_t walk(const MoveCapsule& capsule, float stepOffset, Vec3& c, Vec3 delta,
                   bool wasGrounded) {
    const Vec3 horizontal(delta.x, 0.0f, delta.z);
    const float rise = std::max(delta.y, 0.0f);
    const float fall = std::max(-delta.y, 0.0f);
    std::uint32_t flags = CollisionNone;
    if (rise > 0.0f) {
        RaycastHit upHit;
        if (capsule.sweep(c, kUp * rise, upHit, kBlockUnlessOverlapped, kUnderfoot)) {
            flags |= CollisionAbove;
        }
    }
    // Walking down a slope the ground falls away by up to this much in the move.
    const float snap = wasGrounded ? glm::length(horizontal) * capsule.tanSlope() : 0.0f;

    Vec3 flat = c;
    std::uint32_t flatFlags = flags;
    const bool blocked = capsule.slideAcross(flat, horizontal, flatFlags);
    // Stopped by something: a step no higher than the offset is walked onto; a slope too
    // steep to stand on is a wall, and a step-up that would land on one is taken back.
    if (blocked && stepOffset > 0.0f && (flatFlags & kMetBarrier) == 0 &&
        stepUpAcross(capsule, stepOffset, horizontal, fall, snap, flat, c, flags)) {
        return flags & ~kMetBarrier;
    }
    c = flat;
    flags = flatFlags;
    RaycastHit downHit;
    capsule.dropDown(c, fall, snap, flags, downHit);
    return flags & ~kMetBarrier;
}

}  // namespace

void CharacterController::setHeight(float h) {
    height_ = std::max(h, 0.0f);
    shapeChanged();
}

void CharacterController::setRadius(float r) {
    radius_ = std::max(r, 0.01f);
    shapeChanged();
}

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = std::max(height_, 2.0f * radius_);
    return s;
}

// The move runs in passes: out of anything a change from outside put it in, apart from
// characters it overlaps, then the three of a walk as character controllers usually do
// it: up by the step offset, across with sliding along what is hit, and down again onto
// the ground.
std::uint32_t CharacterController::move(Vec3 delta) {
    const bool wasGrounded = (flags_ & CollisionBelow) != 0;
    flags_ = CollisionNone;
    velocity_ = Vec3(0.0f);
    if (!participates()) {
        return flags_;
    }
    Physics& ph = *physics();
    Transform& t = transform();
    const Vec3 startPosition = t.position();
    const Vec3 c = walkedCentre(ph, delta, wasGrounded, flags_);

    t.setPosition(c - center());
    ph.placeBody(*this, c);
    const bool sameShape =
        center() == lastOffset_ && height_ == lastHeight_ && radius_ == lastRadius_;
    const Vec3 endCentre = t.position() + center();
    if (!sameShape) {
        previousCentre_ = Vec3(1e30f);
    } else if (endCentre != lastCentre_) {
        previousCentre_ = lastCentre_;
    }
    lastCentre_ = endCentre;
    lastOffset_ = center();
    lastHeight_ = height_;
    lastRadius_ = radius_;
    const float dt = world().time().deltaTime();
    velocity_ = dt > 0.0f ? (t.position() - startPosition) / dt : Vec3(0.0f);
    return flags_;
}

std::uint32_t CharacterController::probe(Vec3 delta) {
    const bool wasGrounded = (flags_ & CollisionBelow) != 0;
    flags_ = CollisionNone;
    velocity_ = Vec3(0.0f);
    if (!participates()) {
        return CollisionNone;
    }
    Physics& ph = *physics();
    // The passes of a move; nothing is placed.
    std::uint32_t flags = CollisionNone;
    const Vec3 c = walkedCentre(ph, delta, wasGrounded, flags);
    // The move by zero parts it from the characters it still overlaps: that is all the
    // velocity it leaves.
    const Vec3 parted = partFromCharacters(ph, *this, MoveCapsule(ph, *this), c);
    const float dt = world().time().deltaTime();
    velocity_ = dt > 0.0f ? (parted - c) / dt : Vec3(0.0f);
    return flags;
}

Vec3 CharacterController::walkedCentre(Physics& ph, Vec3 delta, bool wasGrounded,
                                       std::uint32_t& flags) {
    ph.syncTransforms();
    const MoveCapsule capsule(ph, *this);
    Vec3 c = leaveSolids(ph, transform().position() + center());
    c = partFromCharacters(ph, *this, capsule, c);
    flags = walk(capsule, stepOffset, c, delta, wasGrounded);
    return c;
}

Vec3 CharacterController::leaveSolids(Physics& ph, Vec3 c) {
    // Only a changed shape, a move from outside (a teleport, a platform carrying him) or a
    // solid that travels into him where he stands (a platform running into a crouched
    // member, who is under its riders' volume) can have put the capsule into something;
    // his own moves never do.
    const bool stoodStill = (c == lastCentre_ || c == previousCentre_) && height_ == lastHeight_ &&
                            radius_ == lastRadius_;
    if (stoodStill && !ph.nearTraveller(*this, c)) {
        return c;
    }
    if (lastHeight_ >= 0.0f) {
        const float oldBottom = lastOffset_.y - std::max(lastHeight_, 2.0f * lastRadius_) * 0.5f;
        const float newBottom = center().y - std::max(height_, 2.0f * radius_) * 0.5f;
        c.y += std::max(0.0f, oldBottom - newBottom);
    }
    return c + ph.depenetrate(*this, c, 4, stoodStill);
}

}  // namespace engine
