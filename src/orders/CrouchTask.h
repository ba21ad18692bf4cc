#pragma once
// Crouches the member: the posture its later walks and idling show.

#include "orders/Task.h"

namespace orders {

class CrouchTask : public Task {
public:
    explicit CrouchTask(Humain& h) : Task(h) {}

    /// Done in its first update.
    void update() override;
    TaskTypes type() const override { return TaskTypes::Crouch; }
};

}  // namespace orders
