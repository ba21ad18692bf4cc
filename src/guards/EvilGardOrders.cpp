#include <algorithm>
#include <string>

#include "engine/AudioSource.h"
#include "engine/CharacterController.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "mechanisms/LaserGateOpener.h"

namespace guards {

void EvilGard::appendTask(GuardCommandTaskType type, double delay, const char* text) {
    CommandedTask task(type, world().time().fixedTime());
    task.m_taskDelay = delay;
    if (text != nullptr) {
        task.m_text = text;
    }
    commandedTaskList.push_back(std::move(task));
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
    if (laserGateOpener && (soldiersColor == LaserSoldiersColor::White ||
                            soldiersColor == laserGateOpener->laserColor)) {
        return gateOrder();
    }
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

// A guard held in its own gate opens it at one press in three.
GuardCommandTaskType EvilGard::gateOrder() {
    const int r = m_random.range(0, 3);
    engine::debugLog("random " + std::to_string(r));
    appendTask(GuardCommandTaskType::Delay, commandTaskSoundDelay * 0.5);
    if (r != 0) {
        appendTask(GuardCommandTaskType::Text, 0.0, "No");
        appendTask(GuardCommandTaskType::NoSound, commandTaskSoundDelay * 0.5);
        return GuardCommandTaskType::OpenDoorNo;
    }
    appendTask(GuardCommandTaskType::Text, 0.0, "Oki");
    appendTask(GuardCommandTaskType::OkiSound, commandTaskSoundDelay * 0.5);
    appendTask(GuardCommandTaskType::OpenDoor);
    return GuardCommandTaskType::OpenDoor;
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

// [SECTION] Held at gunpoint ----------------------------------------------------------------

void EvilGard::GunPointOrderStop() {
    if (ct != nullptr) {
        ct->move(engine::Vec3(0.0f));
    }
    guardState = GuardState::HoldedGunPointStop;
}

void EvilGard::GunPointOrderWalk() {
    const double now = world().time().fixedTime();
    if (currentCommandedTask &&
        now - currentCommandedTask->m_taskExecuteStarted <= kGunPointWalkSeconds && !newStopOrder) {
        // Straight ahead, never over an edge; the guard does not open its gate by walking
        // into it here, only by the open-door order.
        if (!isAboutToFall() && ct != nullptr) {
            ct->move(transform().forward() * walkSpeed * world().time().deltaTime());
        }
        return;
    }
    if (ct != nullptr) {
        ct->move(engine::Vec3(0.0f));
    }
    if (!currentCommandedTask) {
        return;
    }
    newStopOrder = false;
    currentCommandedTask->SetExecuted();
    appendTask(GuardCommandTaskType::Stop);
}

// [SECTION] Order step -----------------------------------------------------------------------

void EvilGard::doCommandedTasks() {
    const double now = world().time().fixedTime();
    if (!currentCommandedTask) {
        releaseHeldGuard(now);
        if (commandedTaskList.empty()) {
            return;
        }
        currentCommandedTask = std::move(commandedTaskList.front());
        commandedTaskList.pop_front();
        LastGuardCommandTaskType = currentCommandedTask->m_type;
    }
    CommandedTask& task = *currentCommandedTask;
    if (!task.IsExecuted()) {
        task.SetTaskExecuteStarted(now);
        executeTask(task);
        return;
    }
    // Every entry holds the queue for at least one frame plus its delay.
    if (now >= task.m_taskExecuteStarted + task.m_taskDelay) {
        currentCommandedTask.reset();
    }
}

// Left alone too long after its last order, a held guard goes back to its patrol and first
// looks at the place where it was stopped.
bool EvilGard::releaseHeldGuard(double now) {
    if (now - static_cast<double>(commandedTime) <= static_cast<double>(commandedTaskTimeOut)) {
        return false;
    }
    switch (LastGuardCommandTaskType) {
        case GuardCommandTaskType::Stop:
        case GuardCommandTaskType::Walk:
        case GuardCommandTaskType::TurnLeft:
        case GuardCommandTaskType::TurnRight:
        case GuardCommandTaskType::OpenDoor:
        case GuardCommandTaskType::OpenDoorNo:
            break;
        default:
            return false;
    }
    commandedTaskList.clear();
    LastGuardCommandTaskType = GuardCommandTaskType::Nothing;
    guardState = GuardState::Patrol;
    playerCalled(commandedTaskStartPosition);
    return true;
}

void EvilGard::executeTask(CommandedTask& task) {
    switch (task.m_type) {
        case GuardCommandTaskType::Text:
            bubbleCurrentText = task.m_text;
            break;
        case GuardCommandTaskType::OkiSound:
            audioPlay = "OkiAudio";
            break;
        case GuardCommandTaskType::IGoSound:
            audioPlay = "IGoAudio";
            break;
        case GuardCommandTaskType::HoldOnSound:
            audioPlay = "HoldOn";
            break;
        case GuardCommandTaskType::NoSound:
            audioPlay = "NoAudio";
            // Only a refusal to open the gate says no. Left as NoSound, the last order would
            // be one that neither a new stop press nor the release timer knows: the guard
            // would stay held for good.
            LastGuardCommandTaskType = GuardCommandTaskType::OpenDoorNo;
            break;
        case GuardCommandTaskType::Die:
            guardState = GuardState::Dead;
            knifeDeathDue = -1.0;
            break;
        case GuardCommandTaskType::HearPlayer:
            lastTimeHeardPlayer = static_cast<float>(world().time().fixedTime());
            guardState = GuardState::PathingToPlayerBlind;
            // A new route, to the noise: whatever the guard was following is dropped. A
            // chase request since the noise may have used up the changed-destination flag;
            // without it the noise route is never asked for and the guard waits for good.
            pathCalculating = false;
            pathCalculated = false;
            lastPlayerPostionChanged = true;
            LastGuardCommandTaskType = GuardCommandTaskType::Nothing;
            isAlerted = true;
            break;
        case GuardCommandTaskType::Stop:
        case GuardCommandTaskType::Walk:
        case GuardCommandTaskType::TurnLeft:
        case GuardCommandTaskType::TurnRight:
        case GuardCommandTaskType::OpenDoor:
            executeOrder(task);
            return;
        case GuardCommandTaskType::Nothing:
        case GuardCommandTaskType::Delay:
        case GuardCommandTaskType::CountDown:
        case GuardCommandTaskType::OpenDoorNo:
            break;
    }
    // A CountDown or OpenDoorNo entry is never queued; were one queued, it would hold the
    // queue for good if it were not marked done like a Delay.
    task.SetExecuted();
}

// The actions a held guard carries out, each noting when it last obeyed.
void EvilGard::executeOrder(CommandedTask& task) {
    const auto now = static_cast<float>(world().time().fixedTime());
    switch (task.m_type) {
        case GuardCommandTaskType::Stop:
            GunPointOrderStop();
            task.SetExecuted();
            LastGuardCommandTaskType = GuardCommandTaskType::Stop;
            break;
        case GuardCommandTaskType::Walk:
            // Repeated every frame until the walk marks the entry done.
            GunPointOrderWalk();
            LastGuardCommandTaskType = GuardCommandTaskType::Walk;
            break;
        case GuardCommandTaskType::TurnLeft:
        case GuardCommandTaskType::TurnRight:
            bubbleCurrentText = task.m_text;
            task.SetExecuted();
            transform().rotate(engine::kUp,
                               task.m_type == GuardCommandTaskType::TurnLeft ? -45.0f : 45.0f);
            break;
        case GuardCommandTaskType::OpenDoor:
            task.SetExecuted();
            if (laserGateOpener) {
                laserGateOpener->SwitchOffLasers();
            }
            break;
        default:
            return;
    }
    commandedTime = now;
}

void EvilGard::dropCommandedTasks() {
    commandedTaskList.clear();
    currentCommandedTask.reset();
    // The kill was counted at the hit: the guard must die, whatever it sees meanwhile.
    if (knifeDeathDue >= 0.0) {
        appendTask(GuardCommandTaskType::Delay,
                   std::max(0.0, knifeDeathDue - world().time().fixedTime()));
        appendTask(GuardCommandTaskType::Die);
    }
}

}  // namespace guards
