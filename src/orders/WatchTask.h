#pragma once
// Turns the member to keep looking at a point, from now on and also while it walks.

#include "engine/Math.h"
#include "orders/Task.h"

namespace orders {

class WatchTask : public Task {
public:
    WatchTask(Humain& h, engine::Vec3 lookAt) : Task(h), target(lookAt) {}

    /// The world point to look at.
    engine::Vec3 target;

    /// Done in its first update; a later look only moves the point.
    void update() override;
    TaskTypes type() const override { return TaskTypes::Watch; }
};

}  // namespace orders
