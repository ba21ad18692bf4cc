#pragma once
// Pauses the member's execution after this order; the orders behind it wait for Go.

#include "orders/Task.h"

namespace orders {

class StopTask : public Task {
public:
    explicit StopTask(Humain& h) : Task(h) {}

    /// Done in its first update.
    void update() override;
    TaskTypes type() const override { return TaskTypes::Stop; }
};

}  // namespace orders
