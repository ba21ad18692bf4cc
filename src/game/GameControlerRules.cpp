// The rules side of GameControler: alert, music, goal areas, objectives, outcome, retry.

#include <algorithm>
#include <utility>

#include "characters/Player.h"
#include "engine/AudioSource.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "game/ObjectiveType.h"
#include "game/SettingsStore.h"
#include "game/TrainingLevels.h"
#include "level/MapMakerWFC.h"

namespace game {

// Calling this while the alert is already on moves alertStartTime forward, so the start time is
// that of the latest call, not the first.
void GameControler::setAlert() {
    alert = true;
    blinkScreenNeedUpdate = true;
    alertStartTime = static_cast<float>(world().time().fixedTime());
}

void GameControler::callGuards() {
    InGameManager::GetInstance(world())->callGuard();
}

void GameControler::addPalyerToGoal(characters::Player& p) {
    playersInGoal.emplace_back(&p);
}

void GameControler::removePalyerToGoal(characters::Player& p) {
    // Only the first matching entry goes, so a member listed by two overlapping areas stays listed
    // once after leaving one of them.
    const auto at = std::find_if(playersInGoal.begin(), playersInGoal.end(),
                                 [&p](const auto& h) { return h.get() == &p; });
    // A member may be missing from the list, for instance after retryGame has cleared it, and
    // erasing the end iterator would be undefined behaviour.
    if (at != playersInGoal.end()) {
        playersInGoal.erase(at);
    }
}

// A member standing in two overlapping goal areas is listed twice but counts once, and a
// member who died in the goal stays listed without counting.
int GameControler::livingPlayersInGoal() const {
    std::vector<const characters::Player*> members;
    for (const auto& h : playersInGoal) {
        // The handle test drops destroyed members. With A, A and a dead B listed, members becomes
        // A, B and the result is 1.
        if (h && std::find(members.begin(), members.end(), h.get()) == members.end()) {
            members.push_back(h.get());
        }
    }
    return static_cast<int>(std::count_if(members.begin(), members.end(),
                                          [](const characters::Player* p) { return !p->isDead; }));
}

bool GameControler::playersReachedGoal() {
    const int living = livingPlayersInGoal();
    // win is worked out afresh on each call, so it can fall back to false. The living > 0 test
    // comes first because an empty objective list passes by itself.
    win = living > 0 && mapOjectiveResults(living);
    return win;
}

bool GameControler::mapOjectiveResults(int playersInGoalCount) const {
    const level::MapMakerWFC* loader = InGameManager::GetInstance(world())->mapMakerWFC.get();
    if (loader == nullptr) {
        return true;
    }
    bool result = true;
    for (const level::Objective& objective : loader->mapObjectives) {
        switch (static_cast<ObjectiveType>(objective.type)) {
            case ObjectiveType::NoDetection:
                result = result && !alertedOnce;
                break;
            case ObjectiveType::KillAtLeast:
                result = result && guardsKilled >= objective.count;
                break;
            case ObjectiveType::NoKill:
                result = result && guardsKilled < 1;
                break;
            case ObjectiveType::AtLeastPlayerSurvive:
                result = result && playersInGoalCount >= objective.count;
                break;
            case ObjectiveType::ReachTheGoal:  // the goal itself is the rest of the win
            default:
                break;
        }
    }
    return result;
}

// Brings the two themes in line with the alert flag. The isPlaying tests make repeated calls
// harmless, since a theme already in the right state is left alone.
void GameControler::doSound() {
    if (alert) {
        if (alertTheme1 && !alertTheme1->isPlaying()) {
            alertTheme1->play();
        }
        if (mainTheme && mainTheme->isPlaying()) {
            mainTheme->pause();
        }
    } else {
        if (alertTheme1 && alertTheme1->isPlaying()) {
            alertTheme1->stop();
        }
        if (mainTheme && !mainTheme->isPlaying()) {
            mainTheme->unPause();
        }
    }
    if (playPickupSound) {
        // The request is cleared even when no pickupSound is set, so it cannot linger and fire
        // later.
        playPickupSound = false;
        if (pickupSound) {
            if (pickupSound->isPlaying()) {
                pickupSound->stop();
            }
            pickupSound->play();
        }
    }
}

// A failure keeps the level running behind its panel; a win ends it.
void GameControler::showOutcome() {
    InGameManager* hub = InGameManager::GetInstance(world());
    const bool squadDown = hub->AllPlayersDied();
    if (squadDown) {
        showPanels(false, true, true);
        soundOnce(missionFailedSound, failedSounded_);
    }
    // A failed objective leaves the level running: the dialog comes up over it, until the
    // player plays on past it.
    const bool failedOverRunningLevel = !squadDown && failuresPlayedOn_ < failedObjectives.size();
    if (failedOverRunningLevel) {
        showPanels(false, false, true);
    }
    showFailures(failedOverRunningLevel);
    if (win) {
        showPanels(true, false, true);
        soundOnce(missionCompletedSound, completedSounded_);
        keepLevelWon();
        hub->levelDone = true;
    }
}

// Runs once for each win: levelDone stops the outcome steps until a retry.
void GameControler::keepLevelWon() {
    const InGameManager* hub = InGameManager::GetInstance(world());
    const bool training = hub->isTrainingLevel && isTrainingLevelIndex(hub->trainingLevelIndex);
    if (training) {
        world().service<SettingsStore>().levelWon(hub->trainingLevelIndex);
    }
    if (nextLevelButton) {
        const bool last = !training || hub->trainingLevelIndex == kTrainingLevelCount - 1;
        nextLevelButton->label = last ? "Back to menu" : "Next level";
    }
}

void GameControler::soundOnce(const engine::Handle<engine::AudioSource>& sound, bool& played) {
    if (played) {
        return;
    }
    // Marked before the handle is tested, so a missing sound also counts as played until retryGame
    // resets the flag.
    played = true;
    if (sound) {
        sound->play();
    }
}

void GameControler::showPanels(bool completed, bool failed, bool dialog) {
    for (const auto& [panel, shown] :
         {std::pair{&missionCompleted, completed}, std::pair{&missionFailed, failed},
          std::pair{&retryDialog, dialog}}) {
        if (*panel) {
            (*panel)->setActive(shown);
        }
    }
    if (nextLevelButton) {
        nextLevelButton->gameObject().setActive(completed);
    }
}

void GameControler::retryGame() {
    InGameManager* hub = InGameManager::GetInstance(world());
    hub->levelDone = false;
    alert = false;
    alertedOnce = false;
    guardsKilled = 0;
    alertStartTime = 0.0f;
    alertMaxTime = 30.0f;
    win = false;
    completedSounded_ = false;
    failedSounded_ = false;
    showPanels(false, false, false);
    forgetWhatHappened();
    collectTutorialPages();
    playersInGoal.clear();
    hub->gameRetry();
}

void GameControler::OnExitClicked() {
    InGameManager::GetInstance(world())->LoadMainMenue();
}

// Through the menu's own path: LoadMainMenue empties the registries the next level's
// objects register with, and the level load asked for after it is the scene that comes.
void GameControler::OnNextLevelClicked() {
    InGameManager* hub = InGameManager::GetInstance(world());
    const int next = hub->trainingLevelIndex + 1;
    const bool more = hub->isTrainingLevel && isTrainingLevelIndex(next) &&
                      isTrainingLevelIndex(hub->trainingLevelIndex);
    hub->LoadMainMenue();
    if (more) {
        hub->loadTrainingLevel(next);
    }
}

}  // namespace game
