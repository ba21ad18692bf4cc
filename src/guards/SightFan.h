#pragma once
// The floor area in which a guard's sight test would see a squad member: the cone's
// narrowing edges and far end, less the places its rays cannot reach, judged point by
// point by the sight rule itself (GuardSight's judgeSight) for a member in each posture.
// The danger view draws it; this file only shapes it, so it can be tested without a world.

#include <functional>
#include <vector>

#include "engine/Math.h"

namespace guards {

/// What the sight rule makes of a member with his feet at one floor point of the fan.
struct FanSample {
    bool seenAsHeIs = false;  ///< in the posture the member is in
    bool seenOther = false;   ///< in the other posture (standing or crouched)
    float floor = 0.0f;       ///< the floor's height there, above the fan's own plane
};

/// Judges a member at the fan-local floor point `local` (x to the guard's right, z along
/// its facing, from the foot of its eyes). seenOther is read only where seenAsHeIs is
/// false, and not at all when `needOther` is false.
using FanJudge = std::function<FanSample(engine::Vec2 local, bool needOther)>;

/// Triangles, three corners each, in the fan's local space (y the floor's height).
struct SightFan {
    /// Where a member as he is would be seen.
    std::vector<engine::Vec3> asHeIs;
    /// Where he would be seen in either posture. Drawn under asHeIs, what shows of it alone
    /// is where only the other posture is seen: standing up (or crouching) there is seen.
    /// (Kept whole rather than cut to that band, whose thin ends could slip between
    /// samples.)
    std::vector<engine::Vec3> either;
};

/// The fan of eyes that see `seeDistance` units within `seeAngle` degrees, narrowing by a
/// degree per unit (sightLimit). It is sampled on a grid that follows the cone (rings out
/// from the eyes, columns from its left edge to its right), so its edges are the cone's
/// own; where a seen and an unseen sample meet, the boundary is sought along the grid line
/// to within a hundredth of a unit or so, keeping the seen side. Empty when the eyes see
/// nowhere.
SightFan sightFan(float seeDistance, float seeAngle, const FanJudge& judge);

}  // namespace guards
