#pragma once
// The geometry of a guard's sight, shared by the guard's sight test and by the danger view
// that draws it, so the drawing can never disagree with the rule.

#include "engine/Math.h"

namespace engine {
class Physics;
struct RaycastHit;
}  // namespace engine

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
