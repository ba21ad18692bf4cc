#pragma once
// The level's rules and its control panel, one component of the level scene.
//
// Rules side (GameControlerRules.cpp): the level-wide alert and its 30 s timer, the music
// that follows it, the squad members standing in goal areas, the objectives, the won and
// failed outcome with its panels, retry and exit.
//
// Panel side (GameControlerPanel.cpp): in every GUI pass while the level runs, the tutorial
// page of a training level, which holds the level still while it is open (LevelHold), the
// alert countdown and red overlay, the current member's context buttons (switch, laser
// panel, gunpoint, climb) and the squad buttons; and the handlers the panel's buttons are
// bound to.
//
// What happened (GameControlerFailures.cpp): who raised the alert first and who killed
// each member, the objectives that can no longer hold in this attempt, and the lines that
// tell the player so: under the failed panel's headline, on the retry dialog that comes up
// over the running level with its Play on button, and on the HUD's status line.
//
// Frame step: alert timer, doSound, playersReachedGoal. GUI pass: a pending retry first,
// then (while the level runs) the deaths and failures of the frame, the outcome panels and
// the four panel refreshes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/Cause.h"
#include "game/ObjectiveType.h"

namespace characters {
class Player;
class inputPlayer;
}  // namespace characters
namespace engine {
class AudioSource;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine
namespace level {
struct Objective;
}  // namespace level
namespace mechanisms {
enum class PlatformStat : std::int32_t;
}  // namespace mechanisms

namespace game {

/// The physics layer names that map clicks use.
struct GameConstants {
    static constexpr const char* WalkableLayer = "Walkable";
    static constexpr const char* PathJoinLayer = "PathJoin";
    static constexpr const char* PathHandleLayer = "PathHandle";
    static constexpr const char* PlayerLayer = "Player";
    static constexpr const char* Buildable = "Buildable";
};

class GameControler : public engine::Component {
public:
    GameControler();

    // [SECTION] Rules: state --------------------------------------------------------------

    /// The level-wide alert is on.
    bool alert = false;
    /// Engine fixed time of the last raise, s.
    float alertStartTime = 0.0f;
    /// How long the alert lasts after the last raise, s.
    float alertMaxTime = 30.0f;
    /// The alert was on at a frame step of this attempt; fails the no-detection objective.
    bool alertedOnce = false;
    /// Guards killed in this attempt (knife and rifle; guards count their own deaths).
    int guardsKilled = 0;
    /// Squad members inside goal areas; a member standing in two areas is listed twice.
    std::vector<engine::Handle<characters::Player>> playersInGoal;
    /// The level is won; recomputed at every frame step while the level runs.
    bool win = false;
    /// A pickup asks for the pickup sound; the next frame step plays it once.
    bool playPickupSound = false;
    /// A retry was asked for; served at the start of the next GUI pass.
    bool retryGameTrigguer = false;
    /// The red overlay must be refreshed once more; every raise sets it.
    bool blinkScreenNeedUpdate = true;

    // Designer-set scene references of the rules.
    engine::Handle<engine::AudioSource> alertTheme1, mainTheme, pickupSound;
    /// Played once as the won panel, or the failed panel, comes up; again only after a
    /// retry. Either may be unset.
    engine::Handle<engine::AudioSource> missionCompletedSound, missionFailedSound;
    /// Outcome panels; the retry dialog holds the Retry and Exit buttons.
    engine::Handle<engine::GameObject> missionCompleted, missionFailed, retryDialog;
    /// The retry dialog's way on, shown with the won panel only: "Next level", or "Back to
    /// menu" after the last training level (and any level that is none of them).
    engine::Handle<engine::UiButton> nextLevelButton;
    /// The object whose transform holds the guard colour variants, read by the guards'
    /// looks.
    engine::Handle<engine::GameObject> ColorSoldierRoot;

    // [SECTION] Rules: operations ---------------------------------------------------------

    /// Raises the alert now: alert, blinkScreenNeedUpdate, alertStartTime = fixed time.
    /// A guard that has seen a member long enough calls it; cones and laser camera marks
    /// raise the alert the same way.
    void setAlert();
    /// The current member calls the guards (the hub's callGuard); an entry point for a
    /// control.
    void callGuards();
    /// Appends `p` to playersInGoal, duplicates allowed; relayed by the hub.
    virtual void addPalyerToGoal(characters::Player& p);
    /// Removes the first occurrence of `p` from playersInGoal, if any; relayed by the hub.
    virtual void removePalyerToGoal(characters::Player& p);
    /// Computes, stores and returns `win`: some living member stands in a goal area (each
    /// member counted once) and every objective holds.
    bool playersReachedGoal();
    /// The living members in the goal areas, each counted once.
    int livingPlayersInGoal() const;
    /// Every objective of the loaded level holds with `playersInGoalCount` living members
    /// in the goal areas; true for a level without objectives.
    bool mapOjectiveResults(int playersInGoalCount) const;
    /// The alert theme over a paused main theme while the alert is on; the pickup sound.
    void doSound();
    /// Starts the attempt again, in place: the rules' counters, the panels, the tutorial
    /// list, the goal list, then the hub's gameRetry.
    void retryGame();
    /// The Retry button: asks for retryGame at the next GUI pass.
    void OnRetryClicked() { retryGameTrigguer = true; }
    /// The Exit button: the hub's LoadMainMenue.
    void OnExitClicked();
    /// The won panel's Next level button: the next training level, started as its menu
    /// button would start it; after the last one, and in a level that is no training level,
    /// the menu.
    void OnNextLevelClicked();

    // [SECTION] What happened -------------------------------------------------------------

    /// An objective of the level that can no longer hold in this attempt, and the line that
    /// says why ("Seen by the camera: never be detected has failed").
    struct FailedObjective {
        ObjectiveType type;
        std::string line;
    };
    /// Who raised the alert first in this attempt; Kind::None before that, and for a raise
    /// through setAlert() alone.
    Cause alertCause;
    /// The objectives that failed in this attempt, in the order they failed, each kind once.
    std::vector<FailedObjective> failedObjectives;
    /// The line naming the cause of the attempt's last death ("Black was shot by the green
    /// guard"); empty while the whole squad lives.
    std::string deathCause;

    /// setAlert, noting `by` as alertCause when no raise of this attempt has named one.
    void setAlert(const Cause& by);
    /// A guard's shot that kills `member`, noted by the shooter as it fires, so that the
    /// death names him.
    void recordShot(characters::Player& member, const Cause& by);
    /// The Play on button: hides the retry dialog over the running level. The failures it
    /// told of do not bring it back in this attempt; a later one does.
    void OnPlayOnClicked();

    /// The failed panel's line naming the last death. Designer-set, may be null.
    engine::Handle<engine::UiText> missionFailedCause;
    /// The retry dialog's card for a failure over the running level: the failure's line
    /// (failureText) and the Play on button; hidden while the dialog stands under a won or
    /// failed panel. Designer-set, may be null.
    engine::Handle<engine::GameObject> failureCard;
    engine::Handle<engine::UiText> failureText;
    /// The HUD's status line: the line of every objective that failed in this attempt, one
    /// a line. Designer-set, may be null.
    engine::Handle<engine::UiText> statusLine;

    // [SECTION] Panel: state --------------------------------------------------------------
    // Scene references are designer-set. A context button's group is its grandparent.

    /// The alert countdown.
    engine::Handle<engine::UiText> alertText;
    /// The red full-screen alert overlay, and the colour last applied to it.
    engine::Handle<engine::UiImage> BlinkScreen;
    engine::Vec4 blinkScreen{0.0f, 0.0f, 0.0f, 0.0f};
    /// Engine fixed time of the last overlay tick, s.
    float lastUpdateblinkScreen = 0.0f;
    /// The overlay's alpha is rising.
    bool increasing = false;
    /// The overlay's alpha, kept within minValue..maxValue.
    float currentValue = 0.0f;
    float minValue = 0.0f;
    float maxValue = 10.0f / 255.0f;
    /// Alpha change per second of frame delta, applied once per tick.
    float variationSpeed = 0.05f;

    /// Squad buttons and their "selected" images, members 0 to 3.
    engine::Handle<engine::GameObject> BlackPlayerBtn, WhitePlayerBtn, BluePlayerBtn,
        YellowPlayerBtn;
    engine::Handle<engine::GameObject> BlackPlayerImage, WhitePlayerImage, BluePlayerImage,
        YellowPlayerImage;
    /// Code name of the current member.
    engine::Handle<engine::UiText> playerNameText;
    /// Label of the run/walk button.
    engine::Handle<engine::UiText> RunWalkBtnText;
    /// Shown until the level runs.
    engine::Handle<engine::GameObject> loadingScreen;
    /// The object whose children are the tutorial pages: one per training level, in level
    /// order. In a training level it shows exactly while one of them does.
    engine::Handle<engine::GameObject> tutorialLevelTopLevel;
    /// The children of tutorialLevelTopLevel, built before the first frame and on retry.
    std::vector<engine::Handle<engine::GameObject>> tutorialLevels;
    /// The squad buttons' passive/aggressive labels and frames, found under each button at
    /// kPassiveLabelPath and kPassiveImagePath before the first frame, in squad order; a
    /// button without one adds nothing, so later ones move up. Entry i shows member i.
    std::vector<engine::Handle<engine::UiText>> playerPassiveLabels;
    std::vector<engine::Handle<engine::UiImage>> playerPassiveImages;
    static constexpr const char* kPassiveLabelPath = "Action/btn/Action/Label_Passive";
    static constexpr const char* kPassiveImagePath = "Action/btn/Action/border_Passive";
    /// The player closed the tutorial page; never reset, not even by a retry.
    bool tutoClosed = false;
    /// GUI passes since the last squad-button refresh.
    int updateUiFrequency = 0;
    /// The run/walk toggle: true walks; the controls read it. Kept across retries.
    bool canRun = true;
    /// The four switch-state markers; the grandparent of btnSwitchEnd is the switch group.
    engine::Handle<engine::GameObject> btnSwitchOn, btnSwitchOff, btnSwitchStart, btnSwitchEnd;
    /// The switch code line of the switch group.
    engine::Handle<engine::UiText> platformNumber;
    /// Their grandparents are the gunpoint, laser-close and climb groups.
    engine::Handle<engine::GameObject> btnGuardStop, btnLaserClose, btnClimb;

    // [SECTION] Panel: handlers -----------------------------------------------------------
    // Each is also registered as a UI handler of the same name for the panel's buttons.

    void switchToBlackPlayer();
    void switchToWhitePlayer();
    void switchToBluePlayer();
    void switchToYellowPlayer();
    /// Invert `agressive` of member 0, 1, 2 or 3 of the hub's list, when he is there.
    void toggleBlackPlayerPassive();
    void toggleWhitePlayerPassive();
    void toggleBluePlayerPassive();
    void toggleYellowPlayerPassive();
    /// setSwitchStat of the switch the current member stands on, if any.
    void onbtnSwitchOn();
    void onbtnSwitchOff();
    void onbtnSwitchStart();
    void onbtnSwitchEnd();
    /// Gunpoint latches; only while the current member is alive and holds a guard.
    void btnStopClicked();
    void btnLeftClicked();
    void btnRightClicked();
    /// Only while the current member is alive and stands at a laser panel.
    void btnLaserCloseClicked();
    /// Only while the current member is alive and not climbing.
    void onBtnClimbClicked();
    /// Logs "next weopen"; the current live member's next weapon.
    void OnNextWeopenClicked();
    /// The Got it button (also the pad's A or B, Space or C, while the page is up and the
    /// pause panel is not): the page goes, and the level runs again, in the same GUI pass.
    void onCloseTutorial();
    void onToggleCanRun() { canRun = !canRun; }

    /// "Code-Black", "Code-White", "Code-Blue", "Code-Yellow" for members 0 to 3.
    static std::string codeName(int index);
    /// The countdown's text for `remaining` seconds: one decimal ("17.7"), or empty once
    /// the time is past.
    static std::string alertCountdown(float remaining);

    // [SECTION] Panel: refreshes (the GUI pass calls them in this order) -------------------

    void doTutorailUI();
    void doAlertUI();
    void doUiActionsButtons();
    void doUiPlayers();

protected:
    /// Stores itself as the hub's rules; adds the rules' trace fields.
    void awake() override;
    /// Hides the outcome panels, then collects the tutorial pages and the passive tags.
    void start() override;
    /// Alert timer, doSound, playersReachedGoal; nothing while the level is not running.
    void update() override;
    /// A pending retry; then, while the level runs, the outcome panels and the refreshes.
    void onGui() override;
    /// A tutorial page never holds the level past its scene.
    void onDestroy() override;

private:
    // Rules side.
    void showOutcome();
    // Plays `sound` unless this attempt's `played` says it already has.
    static void soundOnce(const engine::Handle<engine::AudioSource>& sound, bool& played);
    // Shows or hides the won panel, the failed panel and the retry dialog.
    void showPanels(bool completed, bool failed, bool dialog);
    // The won level joins the player's levels won; the Next level button names the way on.
    void keepLevelWon();
    // What happened: deaths and failures new this frame, the lines that tell them.
    void noteDeaths();
    void noteFailures();
    // The line of `objective` when it can no longer hold now; empty while it can.
    std::string failureLine(const level::Objective& objective, int alive) const;
    void showFailures(bool overRunningLevel);
    void forgetWhatHappened();
    void writeTrace(nlohmann::ordered_json& line) const;
    // Panel side.
    void collectTutorialPages();
    // A button that closes the tutorial page went down in this frame.
    bool tutorialCloseKey() const;
    void collectPassiveTags();
    void togglePlayerPassive(int index);
    void showPassiveTags();
    void setCurrentSwitch(mechanisms::PlatformStat stat);
    // The current member's controls, when he is alive; else null.
    characters::inputPlayer* liveCurrentInput() const;
    void latchGunPointOrder(bool characters::inputPlayer::*latch);

    // The failed panel is shown again at every GUI pass: its sound must not be. Cleared by
    // retryGame.
    bool completedSounded_ = false;
    bool failedSounded_ = false;

    // A guard's shot, noted as it fires; the death it causes is told from it.
    struct Shot {
        engine::Handle<characters::Player> member;
        Cause by;
    };
    std::vector<Shot> shots_;
    // Members whose death has been told in this attempt.
    std::vector<engine::Handle<characters::Player>> told_;
    // Failures the player has played on past with the Play on button.
    size_t failuresPlayedOn_ = 0;
};

}  // namespace game
