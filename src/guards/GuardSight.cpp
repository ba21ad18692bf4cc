#include "guards/GuardSight.h"

#include <algorithm>
#include <cmath>

namespace guards {

float horizontalAngle(engine::Vec3 toTarget, engine::Vec3 forward) {
    const engine::Vec3 h(toTarget.x, 0.0f, toTarget.z);
    const engine::Vec3 f(forward.x, 0.0f, forward.z);
    const float lengths = glm::length(h) * glm::length(f);
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    const float cosine = std::clamp(glm::dot(h, f) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

SightCheck checkSight(engine::Vec3 eye, engine::Vec3 forward, engine::Vec3 head, float seeDistance,
                      float seeAngle) {
    SightCheck c;
    const engine::Vec3 d = head - eye;
    c.distance = glm::length(d);
    c.inRange = c.distance <= seeDistance;
    c.angle = horizontalAngle(d, forward);
    c.limit = sightLimit(seeAngle, glm::length(engine::Vec3(d.x, 0.0f, d.z)));
    c.inCone = c.inRange && c.angle <= c.limit;
    return c;
}

}  // namespace guards
