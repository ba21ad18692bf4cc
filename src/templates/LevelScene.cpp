#include <string>

#include "engine/Ui.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "templates/GameScenes.h"

namespace templates {

// The level is not built yet: the scene says which level was asked for and leads back.
void buildLevelScene(engine::World& world) {
    engine::GameObject& root = world.createObject("Level");
    game::InGameManager* hub = game::InGameManager::GetInstance();

    engine::GameObject& title = world.createObject("Title", &root.transform());
    auto& text = title.addComponent<engine::UiText>();
    text.text = "Level " + std::to_string(hub->trainingLevelIndex);
    text.fontSize = 48.0f;

    engine::GameObject& note = world.createObject("Note", &root.transform());
    note.addComponent<engine::UiText>().text = "This level cannot be played yet.";

    engine::GameObject& back = world.createObject("Back", &root.transform());
    auto& button = back.addComponent<engine::UiButton>();
    button.label = "Back to menu";
    button.onClick = [] { game::InGameManager::GetInstance()->LoadMainMenue(); };
}

void buildPlanningScene(engine::World& world) {
    engine::GameObject& root = world.createObject("Planning");
    engine::GameObject& title = world.createObject("Title", &root.transform());
    title.addComponent<engine::UiText>().text = "Planning prototype";
    engine::GameObject& back = world.createObject("Back", &root.transform());
    auto& button = back.addComponent<engine::UiButton>();
    button.label = "Back to menu";
    button.onClick = [] { game::InGameManager::GetInstance()->LoadMainMenue(); };
}

}  // namespace templates
