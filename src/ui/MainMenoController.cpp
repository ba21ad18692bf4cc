/*
 * Ties seven named handlers to level numbers 0 to 6 and refreshes the won marks in every GUI pass.
 * One numbering serves the hub's loader, the settings and wonMarks, so their order must agree.
 */
#include "ui/MainMenoController.h"

#include "engine/World.h"
#include "game/InGameManager.h"
#include "game/SettingsStore.h"

namespace ui {

MainMenoController::MainMenoController() {
    // These names are plain strings that the menu's bindings must match exactly.
    registerUiHandler("OnLoadLevel0", [this] { OnLoadLevel0(); });
    registerUiHandler("OnLoadLevel1", [this] { OnLoadLevel1(); });
    registerUiHandler("OnLoadLevel2", [this] { OnLoadLevel2(); });
    registerUiHandler("OnLoadLevel3", [this] { OnLoadLevel3(); });
    registerUiHandler("OnLoadLevel4", [this] { OnLoadLevel4(); });
    registerUiHandler("OnLoadLevel5", [this] { OnLoadLevel5(); });
    registerUiHandler("OnLoadLevel6", [this] { OnLoadLevel6(); });
}

void MainMenoController::onGui() {
    const game::Settings& settings = world().service<game::SettingsStore>().current();
    // The bound is also the size of wonMarks, so the index stays in range. The handlers are listed
    // by hand and do not follow that count.
    for (int i = 0; i < game::kTrainingLevelCount; ++i) {
        if (engine::GameObject* mark = wonMarks[static_cast<size_t>(i)].get()) {
            mark->setActive(settings.won(i));
        }
    }
}

// The seven loaders differ only in the index they pass.
void MainMenoController::OnLoadLevel0() {
    game::InGameManager::GetInstance(world())->loadTrainingLevel(0);
}
void MainMenoController::OnLoadLevel1() {
    game::InGameManager::GetInstance(world())->loadTrainingLevel(1);
}
void MainMenoController::OnLoadLevel2() {
    game::InGameManager::GetInstance(world())->loadTrainingLevel(2);
}
void MainMenoController::OnLoadLevel3() {
    game::InGameManager::GetInstance(world())->loadTrainingLevel(3);
}
void MainMenoController::OnLoadLevel4() {
    game::InGameManager::GetInstance(world())->loadTrainingLevel(4);
}
void MainMenoController::OnLoadLevel5() {
    game::InGameManager::GetInstance(world())->loadTrainingLevel(5);
}
void MainMenoController::OnLoadLevel6() {
    game::InGameManager::GetInstance(world())->loadTrainingLevel(6);
}

}  // namespace ui
