/*
 * Each GUI pass follows one chain of lookups, from the hub to the current member, its controls and
 * the guard it would strike, and a gap at any step leaves the ring hidden.
 */
#include "characters/TargetRing.h"

#include "characters/Player.h"
#include "characters/inputPlayer.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"

namespace characters {

void TargetRing::onGui() {
    if (!ring) {
        return;
    }
    const engine::Handle<Player> member = game::hub(*this).currentPlayer();
    const auto* controls = member ? member->getComponent<inputPlayer>() : nullptr;
    const guards::EvilGard* struck = controls != nullptr ? controls->fireAim().struck : nullptr;
    if (struck != nullptr) {
        transform().setPosition(struck->transform().position() + engine::Vec3(0.0f, lift, 0.0f));
    }
    // Compared first, so the renderer is switched only when the mark appears or goes.
    if (ring->enabled() != (struck != nullptr)) {
        ring->setEnabled(struck != nullptr);
    }
}

}  // namespace characters
