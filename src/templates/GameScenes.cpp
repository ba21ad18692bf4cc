#include "templates/GameScenes.h"

#include <string_view>

#include "engine/World.h"

namespace templates {

void registerGameScenes(engine::Scenes& scenes) {
    scenes.add(kMainMenuScene, "MainMenu", buildMainMenuScene);
    scenes.add(kLevelScene, "Level", buildLevelScene);
    scenes.add(kPlanningScene, "Planning", buildPlanningScene);
    scenes.add(kRenderDemoScene, "RenderDemo", buildRenderDemoScene);
}

int demoSceneIndex(const char* name) {
    return std::string_view(name) == "render" ? kRenderDemoScene : -1;
}

}  // namespace templates
