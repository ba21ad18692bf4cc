/*
 * Decides whether a guard's eyes reach a squad member in two stages: distance and angle tests on
 * the head, then rays cast through the caller's callback. judgeSight runs both on a body that
 * bodyAt can build for a supposed place and posture. Both physics ray helpers rest on blocksSight
 * for what stops a line of sight, so a change there alters both.
 */
#include "guards/GuardSight.h"

#include <algorithm>
#include <cmath>

#include "characters/Player.h"
#include "characters/grenad.h"
#include "characters/inputPlayer.h"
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
    // Height counts in the distance above but not here. With seeAngle 90 and d = (6, 0, 8) the
    // limit is 45 - 10 = 35 degrees.
    c.limit = sightLimit(seeAngle, glm::length(engine::Vec3(d.x, 0.0f, d.z)));
    c.inCone = c.inRange && c.angle <= c.limit;
    return c;
}

SightVerdict judgeSight(const SightEyes& eyes, const SightBody& body, const SightRayCast& cast) {
    SightVerdict verdict;
    verdict.check = checkSight(eyes.eye, eyes.forward, body.head, eyes.seeDistance, eyes.seeAngle);
    if (!verdict.check.inCone) {
        return verdict;
    }
    const std::optional<engine::Vec3> hips[2] = {body.hipLeft, body.hipRight};
    verdict.seen = cast(0, body.head);
    // The hips are tried only after the head ray fails: hips[0] goes out as ray 1, hips[1] as ray
    // 2, and an absent hip is skipped without a cast.
    for (int i = 0; i < 2 && !verdict.seen && !body.crouched; ++i) {
        if (hips[i]) {
            verdict.seen = cast(i + 1, *hips[i]);
        }
    }
    return verdict;
}

SightBody bodyAt(const characters::Player* member, engine::Vec3 feet, bool crouched,
                 float fallbackHeadHeight) {
    SightBody body;
    body.crouched = crouched;
    const engine::GameObject* head = member != nullptr ? member->headPostion.get() : nullptr;
    if (head == nullptr) {
        body.head = feet + engine::Vec3(0.0f, fallbackHeadHeight, 0.0f);
        return body;
    }
    // Offsets from the member's origin as he stands now, so the body keeps his turn; the
    // origin rides above the floor as his capsule holds it in that posture.
    const engine::Vec3 at = member->transform().position();
    const float ride = member->input != nullptr ? member->input->heightAboveFloor(crouched) : 0.0f;
    const engine::Vec3 origin = feet + engine::Vec3(0.0f, ride, 0.0f);
    const engine::Transform* holder = head->transform().parent();
    const engine::Vec3 local = member->headLocalPosition(crouched);
    // Taking off his present position leaves the bare offset, which the new origin carries. With
    // the origin at height 1, him at 5 and his head at 5.7, the result is 1.7. Without a parent,
    // `at` is added first so that the subtraction cancels.
    body.head = origin + (holder != nullptr ? holder->transformPoint(local) : local + at) - at;
    if (const engine::GameObject* hip = member->hipLeftPostion.get()) {
        body.hipLeft = origin + hip->transform().position() - at;
    }
    if (const engine::GameObject* hip = member->hipRightPostion.get()) {
        body.hipRight = origin + hip->transform().position() - at;
    }
    return body;
}

bool wouldRaySee(engine::Physics& physics, engine::Vec3 eye, engine::Vec3 target, float length) {
    // Past the member's point there is only the member himself.
    return !physics.raycastFirst(eye, target - eye, std::min(length, glm::distance(eye, target)),
                                 engine::Layers::kAll, [](const engine::RaycastHit& hit) {
                                     if (!blocksSight(hit)) {
                                         return false;
                                     }
                                     const auto* member =
                                         hit.gameObject != nullptr
                                             ? hit.gameObject->getComponent<characters::Player>()
                                             : nullptr;
                                     return member == nullptr || member->isHiddenInSmoke();
                                 });
}

bool blocksSight(const engine::RaycastHit& hit) {
    // A laser beam's thin box stops bodies, not eyes.
    if (hit.collider->gameObject().getComponent<mechanisms::Qerb_LaserV2>() != nullptr) {
        return false;
    }
    if (!hit.collider->isTrigger()) {
        return true;
    }
    // Among triggers only active smoke blocks. The grenade is looked for up the parents too, so
    // the collider may sit on a child object.
    const auto* smoke = hit.collider->gameObject().getComponentInParent<characters::grenad>();
    return smoke != nullptr && smoke->isSmokeActive();
}

// Unlike wouldRaySee, this runs the full length, so the hit may lie beyond `target`, and squad
// members in plain view count as blockers.
bool firstSightBlocker(engine::Physics& physics, engine::Vec3 eye, engine::Vec3 target,
                       float length, engine::RaycastHit* hit) {
    return physics.raycastFirst(eye, target - eye, length, engine::Layers::kAll, blocksSight, hit);
}

}  // namespace guards
