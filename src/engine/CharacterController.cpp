#include "engine/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/Physics.h"
#include "engine/World.h"

namespace engine {
namespace {
constexpr float kEpsilon = 1e-6f;
}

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

// The move runs in three passes, as character controllers usually do: up by the step
// offset, across with sliding along what is hit, and down again onto the ground. A step
// no higher than the offset is thus walked onto; a slope too steep to stand on is
// treated as a wall, and a step-up that would land on one is taken back.
std::uint32_t CharacterController::move(Vec3 delta) {
    const bool wasGrounded = (flags_ & CollisionBelow) != 0;
    flags_ = CollisionNone;
    velocity_ = Vec3(0.0f);
    if (!participates()) {
        return flags_;
    }
    Physics& ph = *physics();
    ph.syncTransforms();
    Transform& t = transform();
    const Vec3 startPosition = t.position();
    const float r = radius_;
    const float half = std::max(0.0f, std::max(height_, 2.0f * r) * 0.5f - r);
    // A hair of tolerance so a slope of exactly the limit counts as walkable.
    const float cosSlope = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 89.0f))) - 1e-3f;

    Vec3 c = startPosition + center();
    // Only a changed shape or a move from outside (a teleport, a platform) can have put
    // the capsule into something; its own moves never do.
    if (c != lastCentre_ || height_ != lastHeight_ || radius_ != lastRadius_) {
        if (lastHeight_ >= 0.0f) {
            const float oldBottom =
                lastOffset_.y - std::max(lastHeight_, 2.0f * lastRadius_) * 0.5f;
            const float newBottom = center().y - std::max(height_, 2.0f * r) * 0.5f;
            c.y += std::max(0.0f, oldBottom - newBottom);
        }
        c += ph.depenetrate(*this, c);
    }

    // Moves the capsule centre along `v`, stopping a skin short of what it meets.
    auto sweep = [&](Vec3& at, Vec3 v, RaycastHit& hit) {
        const float len = glm::length(v);
        if (len < kEpsilon) {
            return false;
        }
        const Vec3 dir = v / len;
        if (!ph.capsuleCast(at - kUp * half, at + kUp * half, r, dir, len + skinWidth, Layers::kAll,
                            &hit, this)) {
            at += v;
            return false;
        }
        // Closer than the skin already (it started touching): back off to the skin.
        const float travel = std::clamp(hit.distance - skinWidth, -skinWidth, len);
        at += dir * travel;
        hit.distance = std::max(travel, 0.0f);
        return true;
    };

    // A capsule touching an edge reports its own curvature as the normal; what it may
    // stand on or climb is the surface there, found by a short ray just past the contact.
    auto surfaceNormal = [&](const RaycastHit& hit, Vec3 axisPoint) {
        Vec3 out = hit.point - axisPoint;
        out.y = 0.0f;
        if (glm::length(out) < kEpsilon || hit.collider == nullptr) {
            return hit.normal;
        }
        const Vec3 probe = hit.point + glm::normalize(out) * 0.02f + kUp * 0.05f;
        RaycastHit surface;
        if (ph.raycastCollider(*hit.collider, probe, -kUp, 0.2f, &surface)) {
            return surface.normal;
        }
        return hit.normal;
    };

    const Vec3 horizontal(delta.x, 0.0f, delta.z);
    const float horizontalLength = glm::length(horizontal);
    const float rise = std::max(delta.y, 0.0f);
    const float fall = std::max(-delta.y, 0.0f);

    // Across, sliding along what it meets; true when a wall stopped it.
    auto sidePass = [&](Vec3& at, std::uint32_t& flags) {
        Vec3 remaining = horizontal;
        for (int i = 0; i < 4 && glm::length(remaining) > kEpsilon; ++i) {
            RaycastHit hit;
            const float len = glm::length(remaining);
            if (!sweep(at, remaining, hit)) {
                break;
            }
            remaining *= 1.0f - hit.distance / len;
            Vec3 n = hit.normal;
            const Vec3 s = surfaceNormal(hit, at);
            // Up a walkable slope; an edge of level ground met side-on (a seam between
            // blocks) gives nothing to climb and counts as a wall.
            // The climb keeps the horizontal pace: rise as much as the slope asks for.
            if (n.y >= cosSlope && s.y >= cosSlope && glm::dot(n, s) > 0.99f &&
                std::abs(glm::dot(remaining, s)) > 1e-4f * glm::length(remaining)) {
                const Vec3 across(remaining.x, 0.0f, remaining.z);
                remaining = across + kUp * (-glm::dot(across, s) / s.y);
                continue;
            }
            flags |= CollisionSides;
            n.y = 0.0f;
            if (glm::length(n) < kEpsilon) {
                break;
            }
            n = glm::normalize(n);
            remaining -= n * glm::dot(remaining, n);
            remaining.y = 0.0f;
        }
        return (flags & CollisionSides) != 0;
    };

    // Down by `drop`, or by up to `snap` more when ground is that close.
    auto downPass = [&](Vec3& at, float drop, float snap, std::uint32_t& flags, RaycastHit& hit) {
        Vec3 probe = at;
        if (sweep(probe, -kUp * (drop + snap), hit)) {
            at = probe;
            flags |= CollisionBelow;
            return true;
        }
        at -= kUp * drop;
        return false;
    };

    std::uint32_t flags = CollisionNone;
    if (rise > 0.0f) {
        RaycastHit upHit;
        if (sweep(c, kUp * rise, upHit)) {
            flags |= CollisionAbove;
        }
    }
    // Walking down a slope the ground falls away by up to this much in the move.
    const float snap =
        wasGrounded ? horizontalLength * std::tan(glm::radians(std::clamp(slopeLimit, 0.0f, 89.0f)))
                    : 0.0f;

    Vec3 flat = c;
    std::uint32_t flatFlags = flags;
    const bool blocked = sidePass(flat, flatFlags);
    // Stopped by something: try again a step higher, and keep that only if it gets
    // further and lands on ground it can stand on.
    bool stepped = false;
    if (blocked && stepOffset > 0.0f) {
        Vec3 high = c;
        RaycastHit upHit;
        sweep(high, kUp * stepOffset, upHit);
        const float lifted = high.y - c.y;
        std::uint32_t highFlags = flags;
        sidePass(high, highFlags);
        auto progress = [&](Vec3 at) { return glm::length(Vec3(at.x - c.x, 0.0f, at.z - c.z)); };
        if (lifted > kEpsilon && progress(high) > progress(flat) + 1e-4f) {
            RaycastHit downHit;
            const bool landed = downPass(high, lifted + fall, snap, highFlags, downHit);
            if (landed && surfaceNormal(downHit, high).y >= cosSlope) {
                c = high;
                flags = highFlags;
                stepped = true;
            }
        }
    }
    if (!stepped) {
        c = flat;
        flags = flatFlags;
        RaycastHit downHit;
        downPass(c, fall, snap, flags, downHit);
    }
    flags_ = flags;

    t.setPosition(c - center());
    ph.placeBody(*this, c);
    lastCentre_ = t.position() + center();
    lastOffset_ = center();
    lastHeight_ = height_;
    lastRadius_ = radius_;
    const float dt = world().time().deltaTime();
    velocity_ = dt > 0.0f ? (t.position() - startPosition) / dt : Vec3(0.0f);
    return flags_;
}

}  // namespace engine
