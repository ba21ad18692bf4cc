/*
 * Binds the panel's buttons to their handlers and drives the level's rules and panel from the
 * engine's callbacks. The constructor registers the handlers by name, awake makes the component
 * known to the hub and to the trace, and start prepares the panels. While the level runs, update
 * ages the alert and recomputes the win, and onGui turns the resulting state into causes, panels
 * and labels. A retry is the exception: a handler only sets a flag, and onGui serves it even when
 * the level is not running.
 */
#include "game/GameControler.h"

#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "game/InGameManager.h"
#include "game/LevelHold.h"

namespace game {

// The strings are the keys the panel's buttons are bound to, in mixed spelling, so renaming a
// method must leave its key as it is.
GameControler::GameControler() {
    registerUiHandler("switchToBlackPlayer", [this] { switchToBlackPlayer(); });
    registerUiHandler("switchToWhitePlayer", [this] { switchToWhitePlayer(); });
    registerUiHandler("switchToBluePlayer", [this] { switchToBluePlayer(); });
    registerUiHandler("switchToYellowPlayer", [this] { switchToYellowPlayer(); });
    registerUiHandler("toggleBlackPlayerPassive", [this] { toggleBlackPlayerPassive(); });
    registerUiHandler("toggleWhitePlayerPassive", [this] { toggleWhitePlayerPassive(); });
    registerUiHandler("toggleBluePlayerPassive", [this] { toggleBluePlayerPassive(); });
    registerUiHandler("toggleYellowPlayerPassive", [this] { toggleYellowPlayerPassive(); });
    registerUiHandler("onbtnSwitchOn", [this] { onbtnSwitchOn(); });
    registerUiHandler("onbtnSwitchOff", [this] { onbtnSwitchOff(); });
    registerUiHandler("onbtnSwitchStart", [this] { onbtnSwitchStart(); });
    registerUiHandler("onbtnSwitchEnd", [this] { onbtnSwitchEnd(); });
    registerUiHandler("btnStopClicked", [this] { btnStopClicked(); });
    registerUiHandler("btnLeftClicked", [this] { btnLeftClicked(); });
    registerUiHandler("btnRightClicked", [this] { btnRightClicked(); });
    registerUiHandler("btnLaserCloseClicked", [this] { btnLaserCloseClicked(); });
    registerUiHandler("onBtnClimbClicked", [this] { onBtnClimbClicked(); });
    registerUiHandler("OnNextWeopenClicked", [this] { OnNextWeopenClicked(); });
    registerUiHandler("onCloseTutorial", [this] { onCloseTutorial(); });
    registerUiHandler("onToggleCanRun", [this] { onToggleCanRun(); });
    registerUiHandler("callGuards", [this] { callGuards(); });
    registerUiHandler("OnRetryClicked", [this] { OnRetryClicked(); });
    registerUiHandler("OnExitClicked", [this] { OnExitClicked(); });
    registerUiHandler("OnNextLevelClicked", [this] { OnNextLevelClicked(); });
    registerUiHandler("OnPlayOnClicked", [this] { OnPlayOnClicked(); });
}

void GameControler::awake() {
    InGameManager::GetInstance(world())->addGameControler(*this);
    world().trace().add([this](nlohmann::ordered_json& line) { writeTrace(line); }, this);
}

void GameControler::start() {
    showPanels(false, false, false);
    collectTutorialPages();
    collectPassiveTags();
}

void GameControler::update() {
    if (!InGameManager::GetInstance(world())->gameStarted()) {
        return;
    }
    const auto now = static_cast<float>(world().time().fixedTime());
    // A raise at 12 s with the 30 s limit lasts through 42 s and ends at the first step past it. A
    // new raise moves alertStartTime and so extends the alert.
    if (now - alertStartTime > alertMaxTime) {
        alert = false;
    } else if (alert) {
        // Stays set after the timer runs out, because failureLine must still find the detection
        // later in the attempt.
        alertedOnce = true;
    }
    doSound();
    // Runs after the alert block, so a detection seen in this step already counts against the win.
    playersReachedGoal();
}

void GameControler::onDestroy() {
    // Without a LevelHold service there is nothing to release. Only the tutorial's reason is
    // cleared; other reasons for holding the level stay.
    if (auto* hold = world().findService<LevelHold>()) {
        hold->set(LevelHold::Reason::TutorialPage, false);
    }
}

void GameControler::onGui() {
    if (retryGameTrigguer) {
        // Cleared before the restart, so one click gives one retry.
        retryGameTrigguer = false;
        retryGame();
    }
    if (!InGameManager::GetInstance(world())->gameStarted()) {
        return;
    }
    // Deaths and failures are noted first, so the rest of the pass works with this frame's causes.
    noteDeaths();
    noteFailures();
    // A win ends the level here; this pass still refreshes the panel, which then keeps
    // that look until retry or exit.
    showOutcome();
    doTutorailUI();
    doAlertUI();
    doUiActionsButtons();
    doUiPlayers();
}

void GameControler::writeTrace(nlohmann::ordered_json& line) const {
    const InGameManager* hub = InGameManager::GetInstance(world());
    line["level"] = hub->trainingLevelIndex;
    line["alert"] = alert;
    line["alertedOnce"] = alertedOnce;
    line["guardsKilled"] = guardsKilled;
    // Counts living members once, while playersInGoal itself may list a member twice.
    line["playersInGoal"] = livingPlayersInGoal();
    line["win"] = win;
    line["allPlayersDied"] = hub->AllPlayersDied();
    nlohmann::ordered_json failed = nlohmann::ordered_json::array();
    for (const FailedObjective& f : failedObjectives) {
        failed.push_back(static_cast<std::int32_t>(f.type));
    }
    auto shown = [](const engine::Handle<engine::GameObject>& panel) {
        // An unset panel counts as not shown, and so does an active one under an inactive parent.
        return panel && panel->activeInHierarchy();
    };
    line["panels"] = {{"missionCompleted", shown(missionCompleted)},
                      {"missionFailed", shown(missionFailed)},
                      {"retryDialog", shown(retryDialog)},
                      {"loadingScreen", shown(loadingScreen)}};
    line["failedObjectives"] = std::move(failed);
    // Null also while an alert is on, if it was raised through setAlert() alone.
    line["alertCause"] = alertCause.kind == Cause::Kind::None
                             ? nlohmann::ordered_json(nullptr)
                             : nlohmann::ordered_json(alertCause.name());
    line["deathCause"] =
        deathCause.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(deathCause);
}

}  // namespace game
