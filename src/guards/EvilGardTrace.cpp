/*
 * Copies a guard's present state into one JSON object without changing the guard. States and
 * colours go out as int codes and orders as names, and the ordered JSON type keeps the keys in the
 * order they are first assigned here. What is absent is written as null, so a reader finds the
 * same keys on each call.
 */
#include "guards/EvilGard.h"

#include "characters/Player.h"
#include "engine/GameObject.h"

namespace guards {

void EvilGard::writeTrace(nlohmann::ordered_json& entry) const {
    entry["state"] = static_cast<int>(guardState);
    entry["isAlerted"] = isAlerted;
    entry["currentIndex"] = currentIndex;
    entry["patrolWaiting"] = patrolWaiting;
    entry["bubble"] = bubbleCurrentText;
    entry["animation"] = lastAnimation;
    entry["soldiersColor"] = static_cast<int>(soldiersColor);
    entry["lastHitWeapon"] = static_cast<int>(lastHitWeapon);
    // Made an array up front so that an empty queue is written as [], not as the null of a default
    // JSON value.
    nlohmann::ordered_json orders = nlohmann::ordered_json::array();
    for (const CommandedTask& task : commandedTaskList) {
        orders.push_back(guardCommandTaskTypeName(task.m_type));
    }
    entry["orders"] = std::move(orders);
    // Null means there is no current task; a task of kind Nothing writes "Nothing" instead.
    entry["currentOrder"] =
        currentCommandedTask
            ? nlohmann::ordered_json(guardCommandTaskTypeName(currentCommandedTask->m_type))
            : nlohmann::ordered_json(nullptr);
    entry["LastGuardCommandTaskType"] = guardCommandTaskTypeName(LastGuardCommandTaskType);
    entry["audioPlay"] = lastAudioPlayed;
    entry["canSeePlayetCount"] = canSeePlayetCount;
    entry["detectionMeter"] = detectionMeter();
    const characters::Player* chased = chassingPlayer.get();
    entry["chassingPlayer"] = chased != nullptr
                                  ? nlohmann::ordered_json(chased->gameObject().name())
                                  : nlohmann::ordered_json(nullptr);
    if (lastTimeSawPlayer == kNeverSaw) {
        entry["lastTimeSawPlayer"] = nullptr;
    } else {
        entry["lastTimeSawPlayer"] = lastTimeSawPlayer;
    }
    entry["canFire"] = canFire;
}

}  // namespace guards
