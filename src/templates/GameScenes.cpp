#include "templates/GameScenes.h"

#include "engine/World.h"

namespace templates {

void registerGameScenes(engine::Scenes& scenes) {
    scenes.add(kMainMenuScene, "MainMenu", buildMainMenuScene);
    scenes.add(kLevelScene, "Level", buildLevelScene);
    scenes.add(kPlanningScene, "Planning", buildPlanningScene);
}

}  // namespace templates
