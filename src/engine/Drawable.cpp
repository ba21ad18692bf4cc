/*
 * Lists a drawable with its world from waking to destruction and reports enabled changes by kind.
 */
#include "engine/Drawable.h"

#include "engine/World.h"

namespace engine {

void Drawable::awake() {
    world().addDrawable(*this);
}

void Drawable::onDestroy() {
    world().removeDrawable(*this);
}

void Drawable::enabledChanged() {
    if (attached()) {
        world().drawablesChanged(kindBit(kind_));
    }
}

}  // namespace engine
