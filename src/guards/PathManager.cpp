#include "guards/PathManager.h"

#include "engine/Log.h"
#include "game/InGameManager.h"

namespace guards {

void PathManager::update() {
    if (pt || !game::InGameManager::GetInstance(world())->gameStarted()) {
        return;
    }
    if (!pathfinderHolder) {
        if (!reportedNoHolder_) {
            engine::debugLog("PathManager has no pathfinderHolder");
            reportedNoHolder_ = true;
        }
        return;
    }
    pathfinderHolder->setActive(true);
    nav::NavGraph* graph = pathfinderHolder->getComponent<nav::NavGraph>();
    if (graph == nullptr) {
        engine::debugLog("pathfinderHolder carries no path-finding graph");
        pathfinderHolder = nullptr;
        return;
    }
    // Scanned once, whatever the outcome: a level with no walkable ground stays without a
    // graph, and the service fails its requests with the reason instead of holding them.
    pt = graph;
    if (graph->scan()) {
        engine::debugLog("map load and scaned");
    }
}

}  // namespace guards
