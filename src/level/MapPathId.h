#pragma once
// A patrol path placed by hand in a level scene: an id and an ordered set of child objects,
// one per waypoint. Guards take it by id from the game hub (getMapPaths), beside the paths
// of the level file; the authoring export writes it into the file.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace level {

class MapPathId : public engine::Component {
public:
    MapPathId() { skipFrameHooks(); }

    /// The id guards name in their mapPathId. Designer-set; a later path registered under
    /// the same id replaces this one in the hub.
    std::string pathId;
    /// The children's world positions when the component was created, in child order.
    /// Moving the children afterwards does not change it.
    std::vector<engine::Vec3> pathing;

    const std::vector<engine::Vec3>& getPathing() const { return pathing; }

protected:
    /// Collects the waypoints and registers with the hub under pathId (addGuardPath).
    void awake() override;
};

}  // namespace level
