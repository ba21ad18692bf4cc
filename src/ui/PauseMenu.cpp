#include "ui/PauseMenu.h"

#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "game/LevelHold.h"

namespace ui {
namespace {
constexpr game::LevelHold::Reason kPause = game::LevelHold::Reason::Pause;
}  // namespace

PauseMenu::PauseMenu() {
    registerUiHandler("Pause", [this] { pause(); });
    registerUiHandler("Resume", [this] { resume(); });
    registerUiHandler("Retry", [this] { retry(); });
    registerUiHandler("BackToMenu", [this] { backToMenu(); });
}

bool PauseMenu::paused() const {
    return world().service<game::LevelHold>().holds(kPause);
}

// gameStarted is false until the level is built and again once it is won (levelDone).
void PauseMenu::pause() {
    if (paused() || !game::InGameManager::GetInstance(world())->gameStarted()) {
        return;
    }
    world().service<game::LevelHold>().set(kPause, true);
    changedFrame_ = world().time().frame();
}

void PauseMenu::resume() {
    if (!paused()) {
        return;
    }
    world().service<game::LevelHold>().set(kPause, false);
    changedFrame_ = world().time().frame();
}

void PauseMenu::retry() {
    resume();
    if (game::GameControler* rules =
            game::InGameManager::GetInstance(world())->gameControler.get()) {
        rules->OnRetryClicked();
    }
}

void PauseMenu::backToMenu() {
    resume();
    game::InGameManager::GetInstance(world())->LoadMainMenue();
}

// The keys are read in the GUI pass, which is all that runs while paused.
void PauseMenu::onGui() {
    const engine::Input& input = world().input();
    const bool key = input.getKeyDown("Escape") || input.getKeyDown("Pause");
    if (key && changedFrame_ != world().time().frame()) {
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
    resume();
}

}  // namespace ui
