/*
 * On a key press, walks the squad buttons round from the current member's and presses the first
 * that can interact.
 */
#include "ui/SquadCycle.h"

#include "engine/UiButton.h"
#include "engine/World.h"
#include "game/InGameManager.h"

namespace ui {

void SquadCycle::onGui() {
    if (world().paused() || !world().input().getKeyDown(key)) {
        return;
    }
    const int current = game::InGameManager::GetInstance(world())->currentPlayerIndex;
    const int count = static_cast<int>(members.size());
    for (int step = 1; step <= count; ++step) {
        // From 3 of four, step 1 wraps to 0 and step 4 returns to 3; a negative current starts at
        // 0.
        const int next = ((current < 0 ? -1 : current) + step) % count;
        engine::UiButton* button = members[static_cast<size_t>(next)].get();
        if (button != nullptr && button->canInteract()) {
            button->press();
            return;
        }
    }
}

}  // namespace ui
