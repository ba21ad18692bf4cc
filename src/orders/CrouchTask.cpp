/*
 * Sets a posture flag on the member and finishes at once.
 */
#include "orders/CrouchTask.h"

#include "orders/Humain.h"

namespace orders {

void CrouchTask::update() {
    humain.isCrouching = true;
    isDone = true;
}

}  // namespace orders
