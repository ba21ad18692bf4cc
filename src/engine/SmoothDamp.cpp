#include "engine/SmoothDamp.h"

#include <algorithm>

namespace engine {

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    // A zero smoothing time would divide by zero; the shortest one still eases.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap fit of exp(-x), close enough for any frame step.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vec3 goal = target;
    Vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float length = glm::length(change);
    if (length > maxChange) {
        change *= maxChange / length;
    }
    target = current - change;

    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 output = target + (change + temp) * decay;

    // Arriving past the goal would swing back: stop on it instead.
    if (glm::dot(goal - current, output - goal) > 0.0f) {
        output = goal;
        velocity = Vec3(0.0f);
    }
    return output;
}

}  // namespace engine
