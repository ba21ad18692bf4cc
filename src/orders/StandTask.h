#pragma once
// Stands the member up again.

#include "orders/Task.h"

namespace orders {

class StandTask : public Task {
public:
    explicit StandTask(Humain& h) : Task(h) {}

    /// Done in its first update.
    void update() override;
    TaskTypes type() const override { return TaskTypes::Stand; }
};

}  // namespace orders
