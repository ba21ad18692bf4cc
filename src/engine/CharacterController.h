#pragma once
// The capsule that walks: squad members and guards move through it, never through walls.

#include <cstdint>

#include "engine/Collider.h"

namespace engine {

enum CollisionFlags : std::uint32_t {
    CollisionNone = 0,
    CollisionSides = 1u << 0,
    CollisionAbove = 1u << 1,
    CollisionBelow = 1u << 2,
};

/// An upright capsule moved only by `move`. It slides along walls, climbs steps up to
/// `stepOffset` and slopes up to `slopeLimit`, and keeps `skinWidth` away from what it
/// touches. Its centre is an offset from the object's position in world axes (the capsule
/// does not turn with its object). Other controllers and kinematic colliders block it;
/// nothing carries it along. Controllers that overlap (started on one spot, or one put
/// into another) do not block each other: each move takes it part of the way out of them,
/// sideways, at most a quarter of its radius per move, so a crowd spreads out over some
/// frames at a cost per move that grows only with the number it overlaps.
class CharacterController : public Collider {
public:
    float stepOffset = 0.3f;   ///< units
    float slopeLimit = 45.0f;  ///< degrees
    float skinWidth = 0.02f;   ///< units

    float height() const { return height_; }
    float radius() const { return radius_; }
    /// Changing the height or the centre takes effect at the next `move`. A change that
    /// lowers the capsule's bottom (a crouch shrinking it toward the feet) lifts the body
    /// by as much, so it keeps standing where it stood, even on an edge; then the move
    /// pushes the capsule out of anything it overlaps, upward where it stands in the floor.
    void setHeight(float h);
    void setRadius(float r);

    /// Moves by `delta` (world units) and reports what was touched. A disabled controller
    /// or one on an inactive object does not move.
    std::uint32_t move(Vec3 delta);
    /// What a move by `delta` would report, without moving: the same as a move, a move by
    /// zero and the object put back where it was, for less. The controller is left as that
    /// sequence leaves it: no collision flags, and only the velocity of the zero move's
    /// parting from characters it overlaps.
    std::uint32_t probe(Vec3 delta);
    /// The last move collided below.
    bool isGrounded() const { return (flags_ & CollisionBelow) != 0; }
    std::uint32_t collisionFlags() const { return flags_; }
    /// The last move's displacement over that frame's delta.
    Vec3 velocity() const { return velocity_; }

    ColliderShape shape() const override;

private:
    /// The passes of a move by `delta`, run on a copy of the centre: the centre they end
    /// at, and in `flags` what they touched. Nothing is placed.
    Vec3 walkedCentre(Physics& ph, Vec3 delta, bool wasGrounded, std::uint32_t& flags);
    /// Out of the solids that a change of shape or a move from outside put the capsule
    /// centred at `centre` into; the centre it ends at.
    Vec3 leaveSolids(Physics& ph, Vec3 centre);

    float height_ = 2.0f;
    float radius_ = 0.5f;
    std::uint32_t flags_ = CollisionNone;
    Vec3 velocity_{0.0f};
    // Where and how the last move left it; anything else needs a push out first. Where
    // it was before that is remembered too: a probe (a move, then the position put back)
    // returns the capsule to where a move of its own had left it, which is clear.
    Vec3 lastCentre_{1e30f};
    Vec3 previousCentre_{1e30f};
    Vec3 lastOffset_{0.0f};
    float lastHeight_ = -1.0f;
    float lastRadius_ = -1.0f;
};

}  // namespace engine
