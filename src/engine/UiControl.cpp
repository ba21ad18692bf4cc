/*
 * Lets go of a held pointer on destruction, clearing the hold before onPointerLost runs.
 */
#include "engine/UiControl.h"

#include "engine/World.h"

namespace engine {

void UiControl::onDestroy() {
    if (holdsPointer()) {
        heldBy_ = kNoPointer;
        onPointerLost(world().input());
    }
}

}  // namespace engine
