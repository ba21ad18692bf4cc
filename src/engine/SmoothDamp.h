#pragma once
// Easing a value toward a moving goal without overshooting it: the damped follow that
// cameras and soft trackers use.

#include <limits>

#include "engine/Math.h"

namespace engine {

/// One step of `deltaTime` seconds of a critically damped spring from `current` toward
/// `target`: it closes most of the gap in about `smoothTime` seconds, never passes the
/// target, and carries its speed between steps in `velocity` (keep one per follower).
/// `maxSpeed` caps the speed, in units per second. A zero step leaves `current` as it is.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine
