/*
 * Clears the member's crouch flag and finishes in the same step.
 */
#include "orders/StandTask.h"

#include "engine/Log.h"
#include "orders/Humain.h"

namespace orders {

void StandTask::update() {
    engine::debugLog("process stand task");
    humain.isCrouching = false;
    isDone = true;
}

}  // namespace orders
