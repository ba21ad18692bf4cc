#pragma once
// The floor outline of what a guard can see: in each direction of its view cone, how far
// its sight test reaches, cut where a sight ray first meets something no squad member is
// seen through. The danger view draws it; the rule itself is GuardSight's.

#include <functional>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Physics;
}

namespace guards {

/// One direction of the fan.
struct SightRay {
    float angle = 0.0f;  ///< degrees off the guard's facing, positive to its right
    float reach = 0.0f;  ///< horizontal units from the eyes, after the cut
};

/// How far a ray from `origin` along the unit `direction` goes, at most `length` units.
using SightCut = std::function<float(engine::Vec3 origin, engine::Vec3 direction, float length)>;

/// The fan of eyes at `eye` facing `forward` (its horizontal part), from the cone's left
/// edge to its right edge. Along each side the ray at distance r lies sightLimit(seeAngle,
/// r) off the facing, so the sides are the cone's edges as the sight test draws them;
/// between the sides the rays reach seeDistance, or as far as the limit stays positive.
/// Each ray is cast at eye height and cut by `cut`. Empty when the eyes see nowhere.
std::vector<SightRay> sightFan(engine::Vec3 eye, engine::Vec3 forward, float seeDistance,
                               float seeAngle, const SightCut& cut);

/// How far a sight ray from `origin` along the unit `direction` goes within `length`: to
/// the first thing that stops sight (blocksSight) and is not a squad member in plain view.
/// A sight ray that meets such a member sees, so the fan goes on through members.
float sightRayReach(engine::Physics& physics, engine::Vec3 origin, engine::Vec3 direction,
                    float length);

}  // namespace guards
