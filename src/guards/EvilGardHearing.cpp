#include "engine/World.h"
#include "guards/EvilGard.h"

namespace guards {

namespace {
// The guard first stands and turns toward what it heard, as if listening.
constexpr float kListenSeconds = 1.5f;
}  // namespace

void EvilGard::followPlayerSoundPosition() {
    const float now = static_cast<float>(world().time().fixedTime());
    if (now - lastTimeHeardPlayer < kListenSeconds) {
        lookAtHorizontally(lastTimeHeardPlayerPosition);
        return;
    }
    if (!pathCalculated) {
        findSoundPath();
        return;
    }
    followSubPositions(false);
    if (subPathsToPlayer.empty()) {
        // At the place of the noise (or as near as a route led): look around there.
        pathCalculating = false;
        pathCalculated = false;
        guardState = GuardState::InspectLocation;
        arrivedTimeInspect = now;
        lookedLeft = false;
        lookedRight = false;
    }
}

}  // namespace guards
