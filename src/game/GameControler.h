#pragma once
// The level's rules and its control panel. So far: the goal-area entry points the hub
// forwards, the pickup sound, the kill count, and the panel's squad buttons (with each
// member's passive or aggressive tag) and the context buttons of the current member
// (climb, gunpoint orders, laser) with their handlers. Alert, objectives, outcome and the
// tutorial pages are added here later.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace characters {
class Player;
class inputPlayer;
}  // namespace characters
namespace engine {
class AudioSource;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class GameControler : public engine::Component {
public:
    GameControler();

    // [SECTION] Rules ---------------------------------------------------------------------

    /// Guards killed in this attempt.
    int guardsKilled = 0;
    /// A pickup asks for the pickup sound; the next GUI pass plays it once.
    bool playPickupSound = false;
    engine::Handle<engine::AudioSource> pickupSound;

    /// A squad member entered a goal area; relayed by the hub's addPalyerToGoal.
    virtual void addPalyerToGoal(characters::Player& /*p*/) {
        // filled in with the outcome rules: records the member as in the goal
    }
    /// A squad member left a goal area; relayed by the hub's removePalyerToGoal.
    virtual void removePalyerToGoal(characters::Player& /*p*/) {
        // filled in with the outcome rules: forgets the member
    }

    // [SECTION] Panel ---------------------------------------------------------------------
    // Scene references are designer-set. A button's group is the parent of its parent.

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
    engine::Handle<engine::GameObject> btnGuardStop, btnLaserClose, btnClimb;
    /// The squad buttons' passive/aggressive labels and frames, found under each button at
    /// kPassiveLabelPath and kPassiveImagePath before the first frame, in squad order; a
    /// button without one adds nothing, so later ones move up. Entry i shows member i.
    std::vector<engine::Handle<engine::UiText>> playerPassiveLabels;
    std::vector<engine::Handle<engine::UiImage>> playerPassiveImages;
    static constexpr const char* kPassiveLabelPath = "Action/btn/Action/Label_Passive";
    static constexpr const char* kPassiveImagePath = "Action/btn/Action/border_Passive";
    /// GUI passes since the last squad-button refresh.
    int updateUiFrequency = 0;
    /// The run/walk toggle: true walks; the controls read it.
    bool canRun = true;

    // Button handlers, also registered by name for the panel's buttons.
    void switchToBlackPlayer();
    void switchToWhitePlayer();
    void switchToBluePlayer();
    void switchToYellowPlayer();
    /// Invert `agressive` of member 0, 1, 2 or 3 of the hub's list, when he is there.
    void toggleBlackPlayerPassive();
    void toggleWhitePlayerPassive();
    void toggleBluePlayerPassive();
    void toggleYellowPlayerPassive();
    void btnStopClicked();
    void btnLeftClicked();
    void btnRightClicked();
    void btnLaserCloseClicked();
    void onBtnClimbClicked();
    void OnNextWeopenClicked();
    void onToggleCanRun() { canRun = !canRun; }
    void callGuards();

    /// "Code-Black", "Code-White", "Code-Blue", "Code-Yellow" for members 0 to 3.
    static std::string codeName(int index);

protected:
    /// Stores itself as the hub's rules when it is created.
    void awake() override;
    void start() override;
    void onGui() override;

private:
    void collectPassiveTags();
    void togglePlayerPassive(int index);
    void showPassiveTags();
    void doUiActionsButtons();
    void doUiPlayers();
    // The current member's controls, when he is alive; else null.
    characters::inputPlayer* liveCurrentInput() const;
    void latchGunPointOrder(bool characters::inputPlayer::*latch);
};

}  // namespace game
