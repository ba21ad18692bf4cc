/*
 * Decides what a guard's eyes can reach, in two separate stages. The first is pure arithmetic on
 * distance and facing; the second casts a ray and filters what it meets through the blocking rule.
 * Neither stage keeps any state.
 */
#include "guards/GuardSight.h"

#include <algorithm>
#include <cmath>

#include "characters/grenad.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "mechanisms/Qerb_LaserV2.h"

namespace guards {

SightCheck checkSight(engine::Vec3 eye, engine::Vec3 forward, engine::Vec3 head, float seeDistance,
                      float seeAngle) {
    SightCheck c;
    const engine::Vec3 d = head - eye;
    c.distance = glm::length(d);
    c.inRange = c.distance <= seeDistance;
    // Taken as 0 when the member stands right above or below the eyes.
    c.angle = engine::horizontalAngle(d, forward, 1e-15f);
    // Height counts toward the range but not the limit: with seeAngle 90 and d = (6, 5, 8),
    // distance is about 11.2, but the limit is 45 - 10 = 35 degrees.
    c.limit = sightLimit(seeAngle, glm::length(engine::Vec3(d.x, 0.0f, d.z)));
    c.inCone = c.inRange && c.angle <= c.limit;
    return c;
}

bool blocksSight(const engine::RaycastHit& hit) {
    // A laser beam's thin box stops bodies, not eyes.
    if (hit.collider->gameObject().getComponent<mechanisms::Qerb_LaserV2>() != nullptr) {
        return false;
    }
    if (!hit.collider->isTrigger()) {
        return true;
    }
    // The grenade may sit on a parent of the trigger's object.
    const auto* smoke = hit.collider->gameObject().getComponentInParent<characters::grenad>();
    return smoke != nullptr && smoke->isSmokeActive();
}

bool firstSightBlocker(engine::Physics& physics, engine::Vec3 eye, engine::Vec3 target,
                       float length, engine::RaycastHit* hit) {
    return physics.raycastFirst(eye, target - eye, length, engine::Layers::kAll, blocksSight, hit);
}

}  // namespace guards
