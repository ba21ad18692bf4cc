#include "ui/PauseMenu.h"

#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"

namespace ui {

PauseMenu::PauseMenu() {
    registerUiHandler("Pause", [this] { pause(); });
    registerUiHandler("Resume", [this] { resume(); });
    registerUiHandler("Retry", [this] { retry(); });
    registerUiHandler("BackToMenu", [this] { backToMenu(); });
}

bool PauseMenu::paused() const {
    return world().paused();
}

void PauseMenu::pause() {
    if (!game::InGameManager::GetInstance()->gameStarted()) {
        return;
    }
    world().setPaused(true);
}

void PauseMenu::resume() {
    world().setPaused(false);
}

void PauseMenu::retry() {
    resume();
    if (game::GameControler* rules = game::InGameManager::GetInstance()->gameControler.get()) {
        rules->OnRetryClicked();
    }
}

void PauseMenu::backToMenu() {
    resume();
    game::InGameManager::GetInstance()->LoadMainMenue();
}

// The keys are read in the GUI pass, which is all that runs while paused.
void PauseMenu::onGui() {
    const engine::Input& input = world().input();
    if (input.getKeyDown("Escape") || input.getKeyDown("Pause")) {
        if (paused()) {
            resume();
        } else {
            pause();
        }
    }
    if (pausePanel) {
        pausePanel->setActive(paused());
    }
}

// A pause never outlives its level.
void PauseMenu::onDestroy() {
    world().setPaused(false);
}

}  // namespace ui
