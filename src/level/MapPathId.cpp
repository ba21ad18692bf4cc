/*
 * Records the child objects' positions as patrol waypoints, then registers the filled path with
 * the game hub by id.
 */
#include "level/MapPathId.h"

#include "engine/Transform.h"
#include "game/InGameManager.h"

namespace level {

void MapPathId::awake() {
    pathing.clear();
    for (const engine::Transform* child : transform().children()) {
        pathing.push_back(child->position());
    }
    game::InGameManager::GetInstance(world())->addGuardPath(*this, pathId);
}

}  // namespace level
