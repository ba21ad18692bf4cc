#include "guards/EvilGard.h"

namespace guards {

// Until the guards see, no squad member is ever in sight: the step shows the weapon, runs
// the orders and ends a way back whose route brought nothing more to walk.
void EvilGard::doEnemies() {
    canSeePlayetCount = 0;
    doWeopenDisplay();
    doCommandedTasks();
    if (guardState == GuardState::PathingBackToPatrol && pathCalculated &&
        subPathsToPlayer.empty()) {
        guardState = GuardState::Patrol;
        pathCalculating = false;
        pathCalculated = false;
    }
}

}  // namespace guards
