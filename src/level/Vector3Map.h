#pragma once
// A position as level files write it: an object with keys "x", "y" and "z".

namespace level {

/// One waypoint of a patrol path, in world units (y up). Converted to and from engine::Vec3
/// by MapPath's statics.
struct Vector3Map {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend bool operator==(const Vector3Map&, const Vector3Map&) = default;
};

}  // namespace level
