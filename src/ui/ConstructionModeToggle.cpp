#include "ui/ConstructionModeToggle.h"

#include "engine/Log.h"
#include "engine/Ui.h"
#include "game/InGameManager.h"
#include "nav/NavGraph.h"

namespace ui {

ConstructionModeToggle::ConstructionModeToggle() {
    registerUiHandler("toggleConstructionMode", [this] { toggleConstructionMode(); });
}

void ConstructionModeToggle::toggleConstructionMode() {
    game::InGameManager* hub = game::InGameManager::GetInstance(world());
    hub->constructionMode = !hub->constructionMode;
    if (!hub->constructionMode) {
        scanRoutes();
    }
    showMode();
}

void ConstructionModeToggle::start() {
    // A scene may open in planning: its routes are wanted from the start.
    if (!game::InGameManager::GetInstance(world())->constructionMode) {
        scanRoutes();
    }
    showMode();
}

void ConstructionModeToggle::showMode() {
    const bool building = game::InGameManager::GetInstance(world())->constructionMode;
    if (engine::UiButton* b = button.get()) {
        b->label = building ? kBuildLabel : kPlanLabel;
    }
    if (engine::UiText* t = help.get()) {
        t->text = building ? kBuildHelp : kPlanHelp;
    }
}

// Requests made before the first scan wait for it; a scan that finds no ground makes the
// service fail them with its reason.
void ConstructionModeToggle::scanRoutes() {
    nav::NavGraph* graph = routeGraph.get();
    if (graph == nullptr) {
        engine::debugLog("ConstructionModeToggle has no route graph to scan");
        return;
    }
    graph->scan();
}

}  // namespace ui
