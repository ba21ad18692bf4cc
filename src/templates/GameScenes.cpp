/*
 * Ties each scene number to its name and build function, and turns a developer's demo name into
 * one of those numbers.
 */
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
    scenes.add(kWideBlocksBenchScene, "WideBlocksBench", buildWideBlocksBenchScene);
}

int demoSceneIndex(const char* name) {
    // The view compares characters, where == on two plain pointers would compare addresses. The
    // match is exact, case included, and `name` must not be null.
    const std::string_view n(name);
    if (n == "render")
        return kRenderDemoScene;
    if (n == "blocks")
        return kBlocksBenchScene;
    if (n == "blocks-wide")
        return kWideBlocksBenchScene;
    if (n == "empty")
        return kEmptyBenchScene;
    return -1;
}

}  // namespace templates
