#include "game/InGameManager.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace game {

InGameManager* InGameManager::m_Instance = nullptr;

InGameManager* InGameManager::GetInstance() {
    if (m_Instance == nullptr) {
        m_Instance = new InGameManager();  // lives for the whole run, across scenes
    }
    return m_Instance;
}

InGameManager::InGameManager() {
    engine::Application& app = engine::World::current().application();
    app.targetFrameRate = 60;
    app.setResolution(app.screenWidth / 2, app.screenHeight / 2, app.fullScreen);
}

void InGameManager::loadTrainingLevel(int index) {
    isTrainingLevel = true;
    trainingLevelIndex = index;
    engine::World::current().scenes().load(1);
}

void InGameManager::LoadMainMenue() {
    levelDone = false;
    isTrainingLevel = false;
    engine::World::current().scenes().load(0);
}

}  // namespace game
