#include "templates/GameScenes.h"

#include <string_view>

#include "engine/World.h"

namespace templates {

void registerGameScenes(engine::Scenes& scenes) {
    scenes.add(kMainMenuScene, "MainMenu", buildMainMenuScene);
    scenes.add(kLevelScene, "Level", buildLevelScene);
    scenes.add(kPlanningScene, "Planning", buildPlanningScene);
    scenes.add(kRenderDemoScene, "RenderDemo", buildRenderDemoScene);
    scenes.add(kBlocksBenchScene, "BlocksBench", buildBlocksBenchScene);
    scenes.add(kEmptyBenchScene, "EmptyBench", buildEmptyBenchScene);
}

int demoSceneIndex(const char* name) {
    const std::string_view n(name);
    return n == "render" ? kRenderDemoScene : n == "blocks" ? kBlocksBenchScene : n == "empty" ? kEmptyBenchScene : -1;
}

}  // namespace templates
