#include "engine/Collider.h"
#include "engine/Transform.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "mechanisms/LaserGateOpener.h"

namespace guards {

// The gate's trigger boxes sit on its beams, below the gate's own object.
void EvilGard::onTriggerEnter(engine::Collider& other) {
    if (auto* gate = other.getComponentInParent<mechanisms::LaserGateOpener>()) {
        laserGateOpener = gate;
    }
}

// Leaving another gate's volume (two gates side by side) keeps the one it stands in.
void EvilGard::onTriggerExit(engine::Collider& other) {
    if (auto* gate = other.getComponentInParent<mechanisms::LaserGateOpener>();
        gate != nullptr && gate == laserGateOpener.get()) {
        laserGateOpener = nullptr;
    }
}

void EvilGard::laserGateRule() {
    if (!laserGateOpener) {
        return;
    }
    const bool ownColour =
        soldiersColor == LaserSoldiersColor::White || soldiersColor == laserGateOpener->laserColor;
    // The level's alert keeps every gate shut, even to its own guards.
    if (ownColour && !game::InGameManager::GetInstance(world())->alertActive()) {
        laserGateOpener->SwitchOffLasersTemporary();
    }
}

}  // namespace guards
