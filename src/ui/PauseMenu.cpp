#include "ui/PauseMenu.h"

#include "engine/AudioSource.h"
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

// gameStarted is false until the level is built and again once it is won (levelDone).
void PauseMenu::pause() {
    if (paused() || !game::InGameManager::GetInstance(world())->gameStarted()) {
        return;
    }
    world().setPaused(true);
    changedFrame_ = world().time().frame();
    // Music and voices play in real time on a sound card: they would run on past the
    // frozen level, and no update would be left to stop a footstep loop.
    heldSounds_.clear();
    for (engine::AudioSource* sound : world().findComponents<engine::AudioSource>(true)) {
        if (sound->isPlaying()) {
            sound->pause();
            heldSounds_.emplace_back(sound);
        }
    }
}

void PauseMenu::resume() {
    if (!paused()) {
        return;
    }
    world().setPaused(false);
    changedFrame_ = world().time().frame();
    for (const engine::Handle<engine::AudioSource>& sound : heldSounds_) {
        if (sound) {
            sound->unPause();
        }
    }
    heldSounds_.clear();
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
