#pragma once
// A patrol path of a level file: an id that guards name through MapStruct::guardsPathIds,
// and its waypoints.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "level/Vector3Map.h"

namespace level {

struct MapPath {
    std::string pathId;
    /// Waypoints in patrol order, world positions.
    std::vector<Vector3Map> paths;

    /// The same points as engine vectors, in the same order.
    static std::vector<engine::Vec3> MapVector3ToVector3(const std::vector<Vector3Map>& points);
    /// The same points in the file's form, in the same order; the authoring export uses it
    /// to write the scene's patrol paths.
    static std::vector<Vector3Map> Vector3To3MapVector3(const std::vector<engine::Vec3>& points);

    friend bool operator==(const MapPath&, const MapPath&) = default;
};

}  // namespace level
