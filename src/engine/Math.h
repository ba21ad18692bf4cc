#pragma once
// Vectors, rotations and the axis conventions every part of the game shares.
//
// World units; y up; forward is +z and right is +x. Euler angles are in degrees and are
// applied about the parent's axes in the order z, then x, then y, so positive yaw turns
// clockwise seen from above and yaw 90 faces +x: forward(yaw) = (sin yaw, 0, cos yaw).

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

/// Rotation of Euler angles in degrees (z first, then x, then y, about fixed axes).
Quat eulerToQuat(Vec3 degrees);

/// Euler angles in degrees of a rotation, each in [0, 360). At a pitch of ±90 the roll is
/// reported as 0 and the whole turn about y goes into the yaw.
Vec3 quatToEuler(const Quat& q);

/// Rotation of `degrees` about `axis` (need not be normalised; a zero axis gives identity).
Quat angleAxis(float degrees, Vec3 axis);

/// The unit direction a yaw faces, on the horizontal plane.
Vec3 yawToForward(float yawDegrees);

/// The yaw in degrees, in (-180, 180], of a direction's horizontal part.
float forwardToYaw(Vec3 direction);

/// The unsigned angle in degrees between the horizontal parts of two directions; 0 when
/// the product of their horizontal lengths is at most `zeroAtOrBelow` (one of them has
/// no horizontal part to speak of).
float horizontalAngle(Vec3 a, Vec3 b, float zeroAtOrBelow = 0.0f);

/// Rotation whose forward is `direction` and whose up leans toward `up`; identity for a
/// zero direction.
Quat lookRotation(Vec3 direction, Vec3 up = kUp);

/// An angle in degrees brought into [0, 360).
float normalizeDegrees(float degrees);

/// "(x, y, z)" with two decimals, as log lines print positions.
std::string toString(Vec3 v);

}  // namespace engine
