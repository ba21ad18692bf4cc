/*
 * Works out on each GUI pass whether the member is selected and alive, and switches the ring only
 * when that answer differs from its present state.
 */
#include "characters/CurrentMemberRing.h"

#include "characters/Player.h"
#include "characters/inputPlayer.h"
#include "engine/GameObject.h"

namespace characters {

void CurrentMemberRing::onGui() {
    if (!ring) {
        return;
    }
    const auto* input = gameObject().getComponent<inputPlayer>();
    const auto* player = gameObject().getComponent<Player>();
    // Without an inputPlayer the ring stays hidden; without a Player the member counts as alive.
    const bool shown =
        input != nullptr && input->selectedPlayer && (player == nullptr || !player->isDead);
    if (ring->activeSelf() != shown) {
        ring->setActive(shown);
    }
}

}  // namespace characters
