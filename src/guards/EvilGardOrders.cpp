#include "characters/WeaponTable.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"

namespace guards {

void EvilGard::appendTask(GuardCommandTaskType type, double delay, const char* text) {
    CommandedTask task(type, world().time().fixedTime());
    task.m_taskDelay = delay;
    if (text != nullptr) {
        task.m_text = text;
    }
    commandedTaskList.push_back(std::move(task));
}

void EvilGard::sleepFor(float seconds) {
    guardState = GuardState::Sleep;
    sleepStartTime = static_cast<float>(world().time().fixedTime());
    sleepTime = seconds;
    positionBeforeFall = transform().position();
    if (DeathBodyToRotate) {
        DeathBodySavedRotation = DeathBodyToRotate->transform().localEulerAngles();
    }
}

void EvilGard::takeAshot(characters::WeaponType weapon) {
    lastHitWeapon = weapon;
    const characters::WeaponInfo& w = characters::weaponInfo(weapon);
    game::GameControler* rules = game::InGameManager::GetInstance()->gameControler.get();
    switch (w.hit) {
        case characters::GuardHit::Sleep:
            sleepFor(static_cast<float>(w.hitSeconds));
            if (w.hitAlerts) {
                isAlerted = true;
            }
            break;
        case characters::GuardHit::Kill:
            if (rules != nullptr) {
                ++rules->guardsKilled;
            }
            // A kill with a delay goes through the order queue, so the guard dies when it runs.
            if (w.hitSeconds > 0.0) {
                appendTask(GuardCommandTaskType::Delay, w.hitSeconds);
                appendTask(GuardCommandTaskType::Die);
            } else {
                guardState = GuardState::Dead;
            }
            break;
        case characters::GuardHit::Nothing:
            break;
    }
}

// Repeated noises do not pile up: one reaction at a time.
void EvilGard::playerCalled(engine::Vec3 position) {
    if (guardState == GuardState::PathingToPlayerBlind) {
        return;
    }
    for (const CommandedTask& task : commandedTaskList) {
        if (task.m_type == GuardCommandTaskType::HoldOnSound ||
            task.m_type == GuardCommandTaskType::HearPlayer) {
            return;
        }
    }
    appendTask(GuardCommandTaskType::Delay, 0.7);
    appendTask(GuardCommandTaskType::HoldOnSound);
    appendTask(GuardCommandTaskType::HearPlayer);
    lastTimeHeardPlayerPosition = position;
    lastPlayerPostionChanged = true;
}

GuardCommandTaskType EvilGard::GunPointOrder(characters::Player& /*player*/) {
    commandedTaskStartPosition = transform().position();
    commandedTime = static_cast<float>(world().time().fixedTime());
    switch (LastGuardCommandTaskType) {
        case GuardCommandTaskType::Nothing:
        case GuardCommandTaskType::Walk:
        case GuardCommandTaskType::TurnLeft:
        case GuardCommandTaskType::TurnRight:
        case GuardCommandTaskType::OpenDoor:
        case GuardCommandTaskType::OpenDoorNo:
            appendTask(GuardCommandTaskType::Delay, commandTaskSoundDelay);
            appendTask(GuardCommandTaskType::Text, 0.0, "Oki");
            appendTask(GuardCommandTaskType::OkiSound, commandTaskSoundDelay * 0.5);
            appendTask(GuardCommandTaskType::Stop);
            newStopOrder = true;
            return GuardCommandTaskType::Stop;
        case GuardCommandTaskType::Stop:
            appendTask(GuardCommandTaskType::Delay, commandTaskSoundDelay);
            appendTask(GuardCommandTaskType::Text, 0.0, "Oki");
            appendTask(GuardCommandTaskType::IGoSound, commandTaskSoundDelay);
            appendTask(GuardCommandTaskType::Walk);
            newStopOrder = false;
            return GuardCommandTaskType::Walk;
        default:
            // An answer or a noise reaction is being worked off, or the guard is dead.
            return GuardCommandTaskType::Nothing;
    }
}

void EvilGard::GunPointOrderTurnLeft(characters::Player& /*player*/) {
    appendTask(GuardCommandTaskType::Delay, commandTaskSoundDelay);
    appendTask(GuardCommandTaskType::Text, 0.0, "Oki");
    appendTask(GuardCommandTaskType::OkiSound, commandTaskSoundDelay * 0.5);
    appendTask(GuardCommandTaskType::TurnLeft);
}

void EvilGard::GunPointOrderTurnRight(characters::Player& /*player*/) {
    appendTask(GuardCommandTaskType::Delay, commandTaskSoundDelay);
    appendTask(GuardCommandTaskType::Text, 0.0, "Oki");
    appendTask(GuardCommandTaskType::OkiSound, commandTaskSoundDelay * 0.5);
    appendTask(GuardCommandTaskType::TurnRight);
}

}  // namespace guards
