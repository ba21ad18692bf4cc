/*
 * Makes a control destroyed while held release whatever its hold set.
 */
#include "engine/UiControl.h"

#include "engine/World.h"

namespace engine {

void UiControl::onDestroy() {
    if (holdsPointer_) {
        holdsPointer_ = false;
        onPointerLost(world().input());
    }
}

}  // namespace engine
