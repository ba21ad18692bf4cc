/*
 * Sets the input's world press button on waking and clears it on destruction.
 */
#include "ui/LevelMenuKeys.h"

#include "engine/World.h"

namespace ui {

void LevelMenuKeys::awake() {
    world().input().worldPressButton = worldClickButton;
}

void LevelMenuKeys::onDestroy() {
    world().input().worldPressButton.clear();
}

}  // namespace ui
