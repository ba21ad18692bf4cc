/*
 * Enters the collider into its world's physics on waking and takes it out on destruction; the
 * setters store their value first, then have an existing body rebuilt.
 */
#include "engine/Collider.h"

#include "engine/Physics.h"
#include "engine/World.h"

namespace engine {

Physics* Collider::physics() const {
    return &world().physics();
}

void Collider::awake() {
    physics()->add(*this);
}

void Collider::onDestroy() {
    if (body_ != nullptr) {
        physics()->remove(*this);
    }
}

void Collider::shapeChanged() {
    // Without a body, the new value is only stored.
    if (body_ != nullptr) {
        physics()->rebuild(*this);
    }
}

void Collider::setTrigger(bool trigger) {
    trigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}

}  // namespace engine
