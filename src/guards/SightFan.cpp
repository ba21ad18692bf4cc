#include "guards/SightFan.h"

#include <algorithm>
#include <cmath>

#include "characters/Player.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "guards/GuardSight.h"

namespace guards {
namespace {

// Fine enough that the straight pieces between rays stay within a hundredth of a unit of
// the cone's true edge and far arc.
constexpr float kSideStep = 0.5f;  // units along each side
constexpr float kArcStep = 2.0f;   // degrees across the far arc

// The far end of the fan: seeDistance, or nearer where the limit runs out. The limit only
// narrows with distance, so the last distance it is positive at is found by halving.
float farReach(float seeDistance, float seeAngle) {
    if (sightLimit(seeAngle, seeDistance) > 0.0f) {
        return seeDistance;
    }
    float seen = 0.0f;
    float unseen = seeDistance;
    for (int i = 0; i < 32; ++i) {
        const float mid = 0.5f * (seen + unseen);
        (sightLimit(seeAngle, mid) > 0.0f ? seen : unseen) = mid;
    }
    return seen;
}

}  // namespace

std::vector<SightRay> sightFan(engine::Vec3 eye, engine::Vec3 forward, float seeDistance,
                               float seeAngle, const SightCut& cut) {
    std::vector<SightRay> fan;
    if (seeDistance <= 0.0f || sightLimit(seeAngle, 0.0f) <= 0.0f) {
        return fan;
    }
    const float far = farReach(seeDistance, seeAngle);
    const float farLimit = std::max(sightLimit(seeAngle, far), 0.0f);
    const int sideSteps = std::max(1, static_cast<int>(std::ceil(far / kSideStep)));
    const int arcSteps = std::max(1, static_cast<int>(std::ceil(2.0f * farLimit / kArcStep)));
    // Left side outwards, the far arc left to right, the right side back in.
    for (int k = 1; k < sideSteps; ++k) {
        const float r = far * static_cast<float>(k) / static_cast<float>(sideSteps);
        fan.push_back({-sightLimit(seeAngle, r), r});
    }
    for (int k = 0; k <= arcSteps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(arcSteps);
        fan.push_back({-farLimit + 2.0f * farLimit * t, far});
    }
    for (int k = sideSteps - 1; k >= 1; --k) {
        const float r = far * static_cast<float>(k) / static_cast<float>(sideSteps);
        fan.push_back({sightLimit(seeAngle, r), r});
    }
    const float yaw = engine::forwardToYaw({forward.x, 0.0f, forward.z});
    for (SightRay& ray : fan) {
        ray.reach = std::min(ray.reach, cut(eye, engine::yawToForward(yaw + ray.angle), ray.reach));
    }
    return fan;
}

float sightRayReach(engine::Physics& physics, engine::Vec3 origin, engine::Vec3 direction,
                    float length) {
    for (const engine::RaycastHit& hit :
         physics.raycastAll(origin, direction, length, engine::Layers::kAll)) {
        if (!blocksSight(hit)) {
            continue;
        }
        const characters::Player* member = hit.gameObject != nullptr
                                               ? hit.gameObject->getComponent<characters::Player>()
                                               : nullptr;
        if (member == nullptr || member->isHiddenInSmoke()) {
            return hit.distance;
        }
    }
    return length;
}

}  // namespace guards
