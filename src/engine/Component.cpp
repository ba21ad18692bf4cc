/*
 * Forwards a component's calls to its owner object and that object's world, so the component must
 * be attached first.
 */
#include "engine/Component.h"

#include "engine/World.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

World& Component::world() const {
    return owner_->world();
}

bool Component::isActiveAndEnabled() const {
    // The second test walks up the parents.
    return enabled_ && owner_->activeInHierarchy();
}

void Component::startRoutine(Routine routine) {
    world().startRoutine(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    world().stopRoutines(*this);
}

}  // namespace engine
