/*
 * Copies waypoints field by field in either direction, without scaling or swapping axes; an empty
 * list stays empty.
 */
#include "level/MapPath.h"

namespace level {

std::vector<engine::Vec3> MapPath::MapVector3ToVector3(const std::vector<Vector3Map>& points) {
    std::vector<engine::Vec3> result;
    result.reserve(points.size());
    for (const Vector3Map& p : points) {
        result.emplace_back(p.x, p.y, p.z);
    }
    return result;
}

std::vector<Vector3Map> MapPath::Vector3To3MapVector3(const std::vector<engine::Vec3>& points) {
    std::vector<Vector3Map> result;
    result.reserve(points.size());
    for (const engine::Vec3& p : points) {
        // The braces fill by position, so Vector3Map must keep the order x, y, z.
        result.push_back(Vector3Map{p.x, p.y, p.z});
    }
    return result;
}

}  // namespace level
