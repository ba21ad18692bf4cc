/*
 * Turns two held keys into a slider movement whose speed does not depend on the frame rate.
 */
#include "ui/SliderKeys.h"

#include "engine/UiSlider.h"
#include "engine/World.h"

namespace ui {

void SliderKeys::update() {
    engine::UiSlider* s = slider.get();
    const engine::Input& input = world().input();
    const float way =
        (input.getKey(raiseKey) ? 1.0f : 0.0f) - (input.getKey(lowerKey) ? 1.0f : 0.0f);
    if (s == nullptr || way == 0.0f || fullTravelSeconds <= 0.0f) {
        return;
    }
    const float range = s->maxValue - s->minValue;
    // A range of 10 over 1.5 seconds moves 0.2 in a 0.03 second frame.
    s->setValue(s->value + way * range * world().time().deltaTime() / fullTravelSeconds);
}

}  // namespace ui
