#include "game/GameControler.h"

#include <array>

#include "characters/Player.h"
#include "characters/inputPlayer.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Ui.h"
#include "game/InGameManager.h"

namespace game {
namespace {

// The context groups are the grandparents of their buttons, so a group holds its title and
// frame as well.
engine::GameObject* groupOf(const engine::Handle<engine::GameObject>& button) {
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

GameControler::GameControler() {
    registerUiHandler("switchToBlackPlayer", [this] { switchToBlackPlayer(); });
    registerUiHandler("switchToWhitePlayer", [this] { switchToWhitePlayer(); });
    registerUiHandler("switchToBluePlayer", [this] { switchToBluePlayer(); });
    registerUiHandler("switchToYellowPlayer", [this] { switchToYellowPlayer(); });
    registerUiHandler("toggleBlackPlayerPassive", [this] { toggleBlackPlayerPassive(); });
    registerUiHandler("toggleWhitePlayerPassive", [this] { toggleWhitePlayerPassive(); });
    registerUiHandler("toggleBluePlayerPassive", [this] { toggleBluePlayerPassive(); });
    registerUiHandler("toggleYellowPlayerPassive", [this] { toggleYellowPlayerPassive(); });
    registerUiHandler("btnStopClicked", [this] { btnStopClicked(); });
    registerUiHandler("btnLeftClicked", [this] { btnLeftClicked(); });
    registerUiHandler("btnRightClicked", [this] { btnRightClicked(); });
    registerUiHandler("btnLaserCloseClicked", [this] { btnLaserCloseClicked(); });
    registerUiHandler("onBtnClimbClicked", [this] { onBtnClimbClicked(); });
    registerUiHandler("OnNextWeopenClicked", [this] { OnNextWeopenClicked(); });
    registerUiHandler("onToggleCanRun", [this] { onToggleCanRun(); });
    registerUiHandler("callGuards", [this] { callGuards(); });
}

void GameControler::awake() {
    InGameManager::GetInstance()->addGameControler(*this);
}

void GameControler::start() {
    collectPassiveTags();
}

void GameControler::collectPassiveTags() {
    playerPassiveLabels.clear();
    playerPassiveImages.clear();
    for (const auto* squadButton :
         {&BlackPlayerBtn, &WhitePlayerBtn, &BluePlayerBtn, &YellowPlayerBtn}) {
        if (!*squadButton) {
            continue;
        }
        const engine::Transform& t = (*squadButton)->transform();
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
    return index >= 0 && index < 4 ? names[static_cast<size_t>(index)] : "";
}

void GameControler::switchToBlackPlayer() {
    InGameManager::GetInstance()->switchToBlackPlayer();
}
void GameControler::switchToWhitePlayer() {
    InGameManager::GetInstance()->switchToWhitePlayer();
}
void GameControler::switchToBluePlayer() {
    InGameManager::GetInstance()->switchToBluePlayer();
}
void GameControler::switchToYellowPlayer() {
    InGameManager::GetInstance()->switchToYellowPlayer();
}

void GameControler::togglePlayerPassive(int index) {
    const auto& members = InGameManager::GetInstance()->allPlayer();
    if (index >= static_cast<int>(members.size()) || !members[static_cast<size_t>(index)]) {
        return;
    }
    if (auto* input =
            members[static_cast<size_t>(index)]->getComponent<characters::inputPlayer>()) {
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

void GameControler::callGuards() {
    InGameManager::GetInstance()->callGuard();
}

characters::inputPlayer* GameControler::liveCurrentInput() const {
    const engine::Handle<characters::Player> member = InGameManager::GetInstance()->currentPlayer();
    if (!member || member->isDead) {
        return nullptr;
    }
    return member->getComponent<characters::inputPlayer>();
}

// The order latches only take while the member holds a guard at gunpoint.
void GameControler::latchGunPointOrder(bool characters::inputPlayer::*latch) {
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
    if (characters::inputPlayer* input = liveCurrentInput();
        input != nullptr && input->laserCloser) {
        input->btnCloseLaser = true;
    }
}

void GameControler::onBtnClimbClicked() {
    if (characters::inputPlayer* input = liveCurrentInput();
        input != nullptr && !input->isClimbing) {
        input->startClimb();
    }
}

void GameControler::OnNextWeopenClicked() {
    engine::debugLog("next weopen");
    if (characters::inputPlayer* input = liveCurrentInput()) {
        input->doSwitchWeopen();
    }
}

void GameControler::onGui() {
    if (playPickupSound) {
        playPickupSound = false;
        if (pickupSound) {
            pickupSound->stop();
            pickupSound->play();
        }
    }
    if (!InGameManager::GetInstance()->gameStarted()) {
        return;
    }
    doUiActionsButtons();
    doUiPlayers();
}

void GameControler::doUiActionsButtons() {
    engine::GameObject* gunpoint = groupOf(btnGuardStop);
    engine::GameObject* laser = groupOf(btnLaserClose);
    engine::GameObject* climb = groupOf(btnClimb);
    for (engine::GameObject* group : {gunpoint, laser, climb}) {
        show(group, false);
    }
    const engine::Handle<characters::Player> member = InGameManager::GetInstance()->currentPlayer();
    if (!member || member->isDead) {
        return;
    }
    if (member->canClimb()) {
        show(climb, true);
    }
    const auto* input = member->getComponent<characters::inputPlayer>();
    if (input == nullptr) {
        return;
    }
    if (input->laserCloser) {
        show(laser, true);
    } else if (input->gunPointGuard) {
        show(gunpoint, true);
    }
}

// Every fifth GUI pass is enough for labels a person reads.
void GameControler::doUiPlayers() {
    if (++updateUiFrequency < 5) {
        return;
    }
    InGameManager* hub = InGameManager::GetInstance();
    if (RunWalkBtnText) {
        RunWalkBtnText->text = canRun ? "Walk" : "Run";
    }
    show(loadingScreen.get(), false);
    updateUiFrequency = 0;
    const std::array<engine::GameObject*, 4> buttons{BlackPlayerBtn.get(), WhitePlayerBtn.get(),
                                                     BluePlayerBtn.get(), YellowPlayerBtn.get()};
    const std::array<engine::GameObject*, 4> images{BlackPlayerImage.get(), WhitePlayerImage.get(),
                                                    BluePlayerImage.get(), YellowPlayerImage.get()};
    for (size_t i = 0; i < 4; ++i) {
        show(images[i], false);
        show(buttons[i], hub->allPlayerCount() > static_cast<int>(i));
    }
    const int current = hub->currentPlayerIndex;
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
    const auto& members = InGameManager::GetInstance()->allPlayer();
    for (size_t i = 0; i < members.size(); ++i) {
        const characters::inputPlayer* input =
            members[i] ? members[i]->getComponent<characters::inputPlayer>() : nullptr;
        if (input == nullptr) {
            continue;
        }
        if (i < playerPassiveLabels.size() && playerPassiveLabels[i]) {
            playerPassiveLabels[i]->text = input->agressive ? "Agressive" : "Passive";
        }
        if (i < playerPassiveImages.size() && playerPassiveImages[i]) {
            playerPassiveImages[i]->color = input->agressive ? kAgressiveColor : kPassiveColor;
        }
    }
}

}  // namespace game
