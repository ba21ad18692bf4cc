#include "guards/GuardSight.h"

#include <algorithm>
#include <cmath>

#include "characters/grenad.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Physics.h"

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

bool blocksSight(const engine::RaycastHit& hit) {
    if (!hit.collider->isTrigger()) {
        return true;
    }
    const auto* smoke = hit.collider->gameObject().getComponentInParent<characters::grenad>();
    return smoke != nullptr && smoke->isSmokeActive();
}

bool firstSightBlocker(engine::Physics& physics, engine::Vec3 eye, engine::Vec3 target,
                       float length, engine::RaycastHit* hit) {
    for (const engine::RaycastHit& h :
         physics.raycastAll(eye, target - eye, length, engine::Layers::kAll)) {
        if (blocksSight(h)) {
            if (hit != nullptr) {
                *hit = h;
            }
            return true;
        }
    }
    return false;
}

}  // namespace guards
