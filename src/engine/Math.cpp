#include "engine/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

Quat eulerToQuat(Vec3 degrees) {
    return angleAxis(degrees.y, kUp) * angleAxis(degrees.x, kRight) *
           angleAxis(degrees.z, kForward);
}

float normalizeDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    // fmod of a value just below 0 can round up to exactly 360.
    return d >= 360.0f ? 0.0f : d;
}

Vec3 quatToEuler(const Quat& q) {
    const Vec3 f = q * kForward;
    const Vec3 r = q * kRight;
    const Vec3 u = q * kUp;
    // atan2 rather than asin: asin loses precision near straight up or down.
    const float horizontal = std::sqrt(f.x * f.x + f.z * f.z);
    const float pitch = std::atan2(-f.y, horizontal);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (horizontal > 1e-4f) {
        yaw = std::atan2(f.x, f.z);
        roll = std::atan2(r.y, u.y);
    } else {
        // Looking straight up or down: forward carries no yaw, read it off the right axis.
        yaw = std::atan2(-r.z, r.x);
    }
    return {normalizeDegrees(glm::degrees(pitch)), normalizeDegrees(glm::degrees(yaw)),
            normalizeDegrees(glm::degrees(roll))};
}

Quat angleAxis(float degrees, Vec3 axis) {
    const float len = glm::length(axis);
    if (len <= 0.0f) {
        return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

Vec3 yawToForward(float yawDegrees) {
    const float r = glm::radians(yawDegrees);
    return {std::sin(r), 0.0f, std::cos(r)};
}

float forwardToYaw(Vec3 direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

float horizontalAngle(Vec3 a, Vec3 b, float zeroAtOrBelow) {
    const Vec2 p(a.x, a.z);
    const Vec2 q(b.x, b.z);
    const float lengths = glm::length(p) * glm::length(q);
    if (lengths <= zeroAtOrBelow) {
        return 0.0f;
    }
    return glm::degrees(std::acos(std::clamp(glm::dot(p, q) / lengths, -1.0f, 1.0f)));
}

Quat lookRotation(Vec3 direction, Vec3 up) {
    const float len = glm::length(direction);
    if (len <= 0.0f) {
        return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const Vec3 f = direction / len;
    Vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // Up and forward are parallel: any right axis will do; keep it stable.
        right = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
    }
    right = glm::normalize(right);
    const Vec3 realUp = glm::cross(f, right);
    glm::mat3 m(right, realUp, f);
    return glm::normalize(glm::quat_cast(m));
}

std::string toString(Vec3 v) {
    // Room for three of the widest floats ("-340282346...0.00", 43 characters each).
    char buffer[160];
    (void)std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                        static_cast<double>(v.y), static_cast<double>(v.z));
    return buffer;
}

}  // namespace engine
