#include <algorithm>

#include "engine/AudioSource.h"
#include "engine/Transform.h"
#include "engine/World.h"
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

// [SECTION] Order step -----------------------------------------------------------------------

void EvilGard::doCommandedTasks() {
    const double now = world().time().fixedTime();
    if (!currentCommandedTask) {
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

void EvilGard::executeTask(CommandedTask& task) {
    switch (task.m_type) {
        case GuardCommandTaskType::Text:
            bubbleCurrentText = task.m_text;
            break;
        case GuardCommandTaskType::Die:
            guardState = GuardState::Dead;
            knifeDeathDue = -1.0;
            break;
        case GuardCommandTaskType::HoldOnSound:
            if (HoldOn) {
                if (HoldOn->isPlaying()) {
                    HoldOn->stop();
                }
                HoldOn->play();
            }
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
        default:
            // Delays hold the queue and nothing more; the answers' actions and the other
            // voices come with the gunpoint orders.
            break;
    }
    task.SetExecuted();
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
