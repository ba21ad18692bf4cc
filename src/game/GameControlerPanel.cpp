// The panel side of GameControler: the refreshes of the GUI pass and the button handlers.

#include <array>
#include <cstdio>

#include "characters/Player.h"
#include "characters/inputPlayer.h"
#include "engine/AudioSource.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "game/LevelHold.h"
#include "mechanisms/PlatformStat.h"
#include "mechanisms/PlatformSwitchCtr.h"

namespace game {
namespace {

// The context groups are the grandparents of their buttons, so a group holds its title and
// frame as well.
engine::GameObject* groupOf(const engine::Handle<engine::GameObject>& button) {
    // A missing button, parent or grandparent gives null, which show() ignores, so callers need no
    // checks of their own for a scene that lacks the group.
    if (!button) {
        return nullptr;
    }
    engine::Transform* parent = button->transform().parent();
    engine::Transform* group = parent != nullptr ? parent->parent() : nullptr;
    return group != nullptr ? &group->gameObject() : nullptr;
}

void show(engine::GameObject* o, bool visible) {
    if (o != nullptr) {
        o->setActive(visible);
    }
}

}  // namespace

void GameControler::collectTutorialPages() {
    // Emptied first because a retry collects the pages again. The order of the children matters:
    // doTutorailUI compares a page's position here with trainingLevelIndex.
    tutorialLevels.clear();
    if (!tutorialLevelTopLevel) {
        return;
    }
    for (engine::Transform* page : tutorialLevelTopLevel->transform().children()) {
        tutorialLevels.emplace_back(&page->gameObject());
    }
}

void GameControler::collectPassiveTags() {
    // Both lists start empty, so collecting again cannot list a tag twice.
    playerPassiveLabels.clear();
    playerPassiveImages.clear();
    for (const auto* squadButton :
         {&BlackPlayerBtn, &WhitePlayerBtn, &BluePlayerBtn, &YellowPlayerBtn}) {
        if (!*squadButton) {
            continue;
        }
        const engine::Transform& t = (*squadButton)->transform();
        // The path is relative to the squad button. A tag is taken only when the object exists
        // there and carries the expected component.
        if (const engine::Transform* label = t.find(kPassiveLabelPath)) {
            if (auto* text = label->gameObject().getComponent<engine::UiText>()) {
                playerPassiveLabels.emplace_back(text);
            }
        }
        if (const engine::Transform* frame = t.find(kPassiveImagePath)) {
            if (auto* image = frame->gameObject().getComponent<engine::UiImage>()) {
                playerPassiveImages.emplace_back(image);
            }
        }
    }
}

std::string GameControler::codeName(int index) {
    static const std::array<const char*, 4> names{"Code-Black", "Code-White", "Code-Blue",
                                                  "Code-Yellow"};
    // The range is tested before the cast, since a negative index would turn into a huge size_t.
    // An index of -1 or 4 gives an empty name.
    return index >= 0 && index < 4 ? names[static_cast<size_t>(index)] : "";
}

// The four switch handlers only pass the request to the hub. The hub holds the current member, and
// the other handlers and refreshes ask it again at each use.
void GameControler::switchToBlackPlayer() {
    InGameManager::GetInstance(world())->switchToBlackPlayer();
}
void GameControler::switchToWhitePlayer() {
    InGameManager::GetInstance(world())->switchToWhitePlayer();
}
void GameControler::switchToBluePlayer() {
    InGameManager::GetInstance(world())->switchToBluePlayer();
}
void GameControler::switchToYellowPlayer() {
    InGameManager::GetInstance(world())->switchToYellowPlayer();
}

void GameControler::togglePlayerPassive(int index) {
    const auto& members = InGameManager::GetInstance(world())->allPlayer();
    // With a squad of two, the buttons for members 2 and 3 do nothing, as does one whose handle is
    // empty. The index must not be negative; the handlers pass 0 to 3.
    if (index >= static_cast<int>(members.size()) || !members[static_cast<size_t>(index)]) {
        return;
    }
    if (auto* input =
            members[static_cast<size_t>(index)]->getComponent<characters::inputPlayer>()) {
        // The squad button's label and frame do not change here; showPassiveTags picks the new
        // value up at the next squad refresh.
        input->agressive = !input->agressive;
    }
}
void GameControler::toggleBlackPlayerPassive() {
    togglePlayerPassive(0);
}
void GameControler::toggleWhitePlayerPassive() {
    togglePlayerPassive(1);
}
void GameControler::toggleBluePlayerPassive() {
    togglePlayerPassive(2);
}
void GameControler::toggleYellowPlayerPassive() {
    togglePlayerPassive(3);
}

// The common gate of the gunpoint, laser, climb and weapon handlers. It gives null without a
// current member, for a dead one, or when he has no inputPlayer, so those handlers need a single
// test.
characters::inputPlayer* GameControler::liveCurrentInput() const {
    const engine::Handle<characters::Player> member =
        InGameManager::GetInstance(world())->currentPlayer();
    if (!member || member->isDead) {
        return nullptr;
    }
    return member->getComponent<characters::inputPlayer>();
}

// The order latches only take while the member holds a guard at gunpoint.
void GameControler::latchGunPointOrder(bool characters::inputPlayer::*latch) {
    // The pointer to member lets the three order buttons share this check. The latch is only
    // raised here, never lowered.
    if (characters::inputPlayer* input = liveCurrentInput();
        input != nullptr && input->gunPointGuard) {
        input->*latch = true;
    }
}

void GameControler::btnStopClicked() {
    latchGunPointOrder(&characters::inputPlayer::btnStopClicked);
}
void GameControler::btnLeftClicked() {
    latchGunPointOrder(&characters::inputPlayer::btnLeftClicked);
}
void GameControler::btnRightClicked() {
    latchGunPointOrder(&characters::inputPlayer::btnRightClicked);
}

void GameControler::btnLaserCloseClicked() {
    // Tests the same laserCloser that makes doUiActionsButtons show the laser group, so button and
    // handler agree on when the order is possible.
    if (characters::inputPlayer* input = liveCurrentInput();
        input != nullptr && input->laserCloser) {
        input->btnCloseLaser = true;
    }
}

void GameControler::onBtnClimbClicked() {
    // A second click during a climb must not start it again. Whether a climb is possible at this
    // spot is asked through canClimb(), where the group is shown.
    if (characters::inputPlayer* input = liveCurrentInput();
        input != nullptr && !input->isClimbing) {
        input->startClimb();
    }
}

void GameControler::setCurrentSwitch(mechanisms::PlatformStat stat) {
    const engine::Handle<characters::Player> member =
        InGameManager::GetInstance(world())->currentPlayer();
    // The order goes straight to the switch. The marker on the panel follows the switch's
    // currentStat at a later refresh, not the click itself.
    if (member && member->platformSwitchCtr) {
        member->platformSwitchCtr->setSwitchStat(stat);
    }
}
void GameControler::onbtnSwitchOn() {
    setCurrentSwitch(mechanisms::PlatformStat::On);
}
void GameControler::onbtnSwitchOff() {
    setCurrentSwitch(mechanisms::PlatformStat::Off);
}
void GameControler::onbtnSwitchStart() {
    setCurrentSwitch(mechanisms::PlatformStat::ToStart);
}
void GameControler::onbtnSwitchEnd() {
    setCurrentSwitch(mechanisms::PlatformStat::ToEnd);
}

void GameControler::OnNextWeopenClicked() {
    engine::debugLog("next weopen");
    if (characters::inputPlayer* input = liveCurrentInput()) {
        input->doSwitchWeopen();
    }
}

void GameControler::onCloseTutorial() {
    tutoClosed = true;
    // Reusing the refresh makes the page, its container and the hold change together instead of
    // waiting for the next pass.
    doTutorailUI();
}

// While its page is open the level holds still: guards that walked and shot under a page of
// instructions would punish the player for reading it. The pause panel may come up over
// the page; its keys then belong to the panel.
void GameControler::doTutorailUI() {
    const InGameManager* hub = InGameManager::GetInstance(world());
    if (!hub->isTrainingLevel) {
        return;
    }
    auto& hold = world().service<LevelHold>();
    // The hold is set at the end of this method, so the keys count only once an earlier pass has
    // opened the page. A press in the pass that first opens it does not close it unseen. This test
    // stands before the loop so that a press hides the page in the same pass.
    if (!tutoClosed && hold.holds(LevelHold::Reason::TutorialPage) &&
        !hold.holds(LevelHold::Reason::Pause) && tutorialCloseKey()) {
        tutoClosed = true;
    }
    bool open = false;
    for (size_t i = 0; i < tutorialLevels.size(); ++i) {
        const bool shown = static_cast<int>(i) == hub->trainingLevelIndex && !tutoClosed;
        show(tutorialLevels[i].get(), shown);
        // Only a page that exists counts as open. With three pages and trainingLevelIndex 5, no
        // page matches, the container is hidden and the level is not held for instructions nobody
        // can see.
        open = open || (shown && tutorialLevels[i]);
    }
    show(tutorialLevelTopLevel.get(), open);
    // Set on each pass through here, with false as well as true, so closing the page also lets the
    // level go.
    hold.set(LevelHold::Reason::TutorialPage, open);
}

// The pad's A and B, Space and C on a keyboard.
bool GameControler::tutorialCloseKey() const {
    const engine::Input& input = world().input();
    // Reads the press, not the held state, so a button kept down from before the page opened does
    // not close it.
    return input.getButtonDown("Shoot") || input.getButtonDown("Crouch");
}

std::string GameControler::alertCountdown(float remaining) {
    // Exactly 0 still prints "0.0"; only a negative remainder gives the empty text.
    if (remaining < 0.0f) {
        return "";
    }
    char line[32];
    (void)std::snprintf(line, sizeof line, "%.1f", static_cast<double>(remaining));
    return line;
}

// The overlay breathes between minValue and maxValue, one step every 0.05 s of fixed time.
void GameControler::doAlertUI() {
    const auto now = static_cast<float>(world().time().fixedTime());
    if (alertText) {
        // Raised at 12 s and read at 24.3 s, a 30 s alert shows 30 - 12.3, so "17.7".
        alertText->text = alert ? alertCountdown(alertMaxTime - (now - alertStartTime)) : "";
    }
    // The pulse advances even while no alert is on, so a new alert picks the overlay up at
    // whatever alpha currentValue has reached.
    if (now - lastUpdateblinkScreen > 0.05f) {
        lastUpdateblinkScreen = now;
        blinkScreen = {241.0f / 255.0f, 30.0f / 255.0f, 30.0f / 255.0f, 0.0f};
        // At 60 frames a second a step is 0.05 / 60, about 0.0008. Rising from 0 to 10/255, about
        // 0.039, then takes some 48 ticks, a little over two seconds.
        const float step = variationSpeed * world().time().deltaTime();
        if (increasing) {
            currentValue += step;
            if (currentValue >= maxValue) {
                currentValue = maxValue;
                increasing = false;
            }
        } else {
            currentValue -= step;
            if (currentValue <= minValue) {
                // Clamping before turning keeps the alpha in range after a long frame. The
                // starting state, falling at 0, lands here on the first tick and begins to rise.
                currentValue = minValue;
                increasing = true;
            }
        }
    }
    // With the alert off, the overlay is written only while blinkScreenNeedUpdate is set. A raise
    // sets the flag and it survives the whole alert, so one more pass comes through after the
    // alert ends.
    if (!BlinkScreen || !(alert || blinkScreenNeedUpdate)) {
        return;
    }
    BlinkScreen->color = {241.0f / 255.0f, 30.0f / 255.0f, 30.0f / 255.0f, currentValue};
    if (blinkScreenNeedUpdate && !alert) {
        blinkScreenNeedUpdate = false;
        // That last pass makes the overlay fully transparent. It must follow the colour assignment
        // above, which would otherwise leave the red at its current alpha.
        BlinkScreen->color.a = 0.0f;
    }
}

void GameControler::doUiActionsButtons() {
    engine::GameObject* switches = groupOf(btnSwitchEnd);
    engine::GameObject* gunpoint = groupOf(btnGuardStop);
    engine::GameObject* laser = groupOf(btnLaserClose);
    engine::GameObject* climb = groupOf(btnClimb);
    // Hiding the groups first means the early returns below leave nothing behind from the previous
    // member or place.
    for (engine::GameObject* group : {switches, gunpoint, laser, climb}) {
        show(group, false);
    }
    const engine::Handle<characters::Player> member =
        InGameManager::GetInstance(world())->currentPlayer();
    if (!member || member->isDead) {
        return;
    }
    // Checked apart from the others, so the climb group can stand beside the switch, laser or
    // gunpoint group.
    if (member->canClimb()) {
        show(climb, true);
    }
    // A member on a switch sees only the switch among the lower groups.
    if (const mechanisms::PlatformSwitchCtr* on = member->platformSwitchCtr.get()) {
        show(switches, true);
        if (platformNumber) {
            platformNumber->text = "Platform: " + std::to_string(on->switchCode);
        }
        using mechanisms::PlatformStat;
        const std::array<std::pair<engine::GameObject*, PlatformStat>, 4> markers{
            {{btnSwitchOff.get(), PlatformStat::Off},
             {btnSwitchOn.get(), PlatformStat::On},
             {btnSwitchEnd.get(), PlatformStat::ToEnd},
             {btnSwitchStart.get(), PlatformStat::ToStart}}};
        for (const auto& [marker, stat] : markers) {
            // Shows the marker that matches the switch's present state and hides the rest. The
            // order of the pairs does not matter, since each is compared on its own.
            show(marker, on->currentStat == stat);
        }
        return;
    }
    const auto* input = member->getComponent<characters::inputPlayer>();
    if (input == nullptr) {
        return;
    }
    // The laser panel comes first: a member who holds a guard while standing at one gets the laser
    // group, not the gunpoint group.
    if (input->laserCloser) {
        show(laser, true);
    } else if (input->gunPointGuard) {
        show(gunpoint, true);
    }
}

// Every fifth GUI pass is enough for labels a person reads.
void GameControler::doUiPlayers() {
    // Passes one to four only count; the fifth refreshes and sets the counter back to 0.
    if (++updateUiFrequency < 5) {
        return;
    }
    InGameManager* hub = InGameManager::GetInstance(world());
    if (RunWalkBtnText) {
        RunWalkBtnText->text = canRun ? "Walk" : "Run";
    }
    // Since onGui returns early until the level runs, the loading screen stays up until the fifth
    // GUI pass of the running level.
    show(loadingScreen.get(), false);
    updateUiFrequency = 0;
    const std::array<engine::GameObject*, 4> buttons{BlackPlayerBtn.get(), WhitePlayerBtn.get(),
                                                     BluePlayerBtn.get(), YellowPlayerBtn.get()};
    const std::array<engine::GameObject*, 4> images{BlackPlayerImage.get(), WhitePlayerImage.get(),
                                                    BluePlayerImage.get(), YellowPlayerImage.get()};
    for (size_t i = 0; i < 4; ++i) {
        show(images[i], false);
        // Button i needs more than i members: a squad of two shows buttons 0 and 1 and hides 2 and
        // 3.
        show(buttons[i], hub->allPlayerCount() > static_cast<int>(i));
    }
    const int current = hub->currentPlayerIndex;
    // The images were switched off above, so at most one is lit. An index outside 0 to 3 lights
    // none and leaves the last name standing.
    if (current >= 0 && current < 4) {
        show(images[static_cast<size_t>(current)], true);
        if (playerNameText) {
            playerNameText->text = codeName(current);
        }
    }
    showPassiveTags();
}

// A list shorter than the squad (a button without its tag) leaves the later members
// untagged rather than reading past it.
void GameControler::showPassiveTags() {
    static constexpr engine::Vec4 kAgressiveColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Vec4 kPassiveColor{0.0f, 1.0f, 0.0f, 1.0f};
    const auto& members = InGameManager::GetInstance(world())->allPlayer();
    for (size_t i = 0; i < members.size(); ++i) {
        const characters::inputPlayer* input =
            members[i] ? members[i]->getComponent<characters::inputPlayer>() : nullptr;
        if (input == nullptr) {
            // Skipping keeps the index in step with the squad, so the members after a missing one
            // still get their own entry. The skipped entry keeps its last look.
            continue;
        }
        if (i < playerPassiveLabels.size() && playerPassiveLabels[i]) {
            playerPassiveLabels[i]->text = input->agressive ? "Agressive" : "Passive";
        }
        // Labels and frames are collected independently and may differ in number, so each list is
        // checked against its own size.
        if (i < playerPassiveImages.size() && playerPassiveImages[i]) {
            playerPassiveImages[i]->color = input->agressive ? kAgressiveColor : kPassiveColor;
        }
    }
}

}  // namespace game
