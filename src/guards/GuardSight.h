#pragma once
// The geometry of a guard's sight, shared by the guard's sight test and by the danger view
// that draws it, so the drawing can never disagree with the rule.

#include <functional>
#include <optional>

#include "engine/Math.h"

namespace engine {
class Physics;
struct RaycastHit;
}  // namespace engine
namespace characters {
class Player;
}

namespace guards {

/// The widest angle from the guard's facing, degrees, at which a member `horizontal` units
/// away (on the floor plane) can be seen: half the opening minus one degree per unit.
/// Negative past seeAngle / 2 units: nothing is seen there, whatever the angle.
inline float sightLimit(float seeAngle, float horizontal) {
    return seeAngle * 0.5f - horizontal;
}

/// What the distance and angle tests of the sight test make of a head at `head` seen from
/// eyes at `eye` facing `forward` (before any ray is cast).
struct SightCheck {
    float distance = 0.0f;  ///< eyes to head
    float angle = 0.0f;     ///< engine::horizontalAngle of the two
    float limit = 0.0f;     ///< sightLimit at the horizontal distance
    bool inRange = false;   ///< distance <= seeDistance
    bool inCone = false;    ///< inRange and angle <= limit
};
SightCheck checkSight(engine::Vec3 eye, engine::Vec3 forward, engine::Vec3 head, float seeDistance,
                      float seeAngle);

/// A guard's eyes and how far and wide they see.
struct SightEyes {
    engine::Vec3 eye{0.0f};      ///< world position of the eyes
    engine::Vec3 forward{0.0f};  ///< the guard's facing; only its horizontal part counts
    float seeDistance = 0.0f;    ///< units, eyes to head; also the rays' length
    float seeAngle = 0.0f;       ///< degrees, full opening of the cone at the guard
};

/// The points of a squad member that a guard's sight rays aim at, world positions.
struct SightBody {
    engine::Vec3 head{0.0f};
    /// Absent points are not aimed at.
    std::optional<engine::Vec3> hipLeft;
    std::optional<engine::Vec3> hipRight;
    /// A crouched member shows only his head above his cover: the hips are not aimed at.
    bool crouched = false;
};

/// Casts sight ray `index` (0 the head, 1 the left hip, 2 the right hip) toward `target`;
/// true when it sees.
using SightRayCast = std::function<bool(int index, engine::Vec3 target)>;

struct SightVerdict {
    SightCheck check;  ///< the distance and angle tests, at the head
    bool seen = false;
};

/// The sight rule for one member: within seeDistance of the eyes and inside the
/// narrowing cone at his head, and then the head ray, and for a standing member the left
/// and the right hip rays, until one sees. `cast` is called only inside the cone, in that
/// order. The guard's sight test and the danger view both judge by this, so what the view
/// draws is what the guard does.
SightVerdict judgeSight(const SightEyes& eyes, const SightBody& body, const SightRayCast& cast);

/// The body the sight rule would aim at were `member` standing (or crouched) with his
/// feet at `feet`: his own head and hip points, as high above his feet and turned as they
/// are now, the head lowered as his crouch lowers it. Without head points, a body whose
/// head is `fallbackHeadHeight` above the feet, with no hips.
SightBody bodyAt(const characters::Player* member, engine::Vec3 feet, bool crouched,
                 float fallbackHeadHeight);

/// Whether a sight ray from `eye` toward a member's point at `target` (at most `length`
/// units along) would reach him were he there: nothing that stops sight comes first. A
/// squad member in plain view on the way does not hide him: the guard's ray would stop at
/// that one and see him instead, and he is in view where he stands. One hidden in smoke
/// hides what is behind him, as the guard's ray finds.
bool wouldRaySee(engine::Physics& physics, engine::Vec3 eye, engine::Vec3 target, float length);

/// A guard's sight stops at what `hit` met: any solid collider (a squad member included)
/// but a laser beam's, or the cloud of a smoke grenade. Other trigger volumes (goal areas,
/// pickups, the volumes of gates and camera marks) cannot be seen and let sight through.
bool blocksSight(const engine::RaycastHit& hit);

/// The first thing on the line from `eye` toward `target`, within `length`, that a guard's
/// sight stops at: any solid collider (a squad member included), or the cloud of a smoke
/// grenade. Other trigger volumes (goal areas, pickups, the volumes of gates and camera
/// marks) cannot be seen and let sight through. False when nothing is met.
bool firstSightBlocker(engine::Physics& physics, engine::Vec3 eye, engine::Vec3 target,
                       float length, engine::RaycastHit* hit);

}  // namespace guards
