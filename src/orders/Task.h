#pragma once
// One order of a planning squad member. Its member holds it in its order list and, while
// executing, steps the front one every frame until it is done.

#include "engine/Object.h"
#include "orders/TaskTypes.h"

namespace orders {

class Humain;

/// An engine Object only so that a path result arriving late can tell whether its walk
/// still exists (a replaced plan is gone by then).
class Task : public engine::Object {
public:
    explicit Task(Humain& h) : humain(h) {}

    /// Finished; the owner removes it.
    bool isDone = false;
    bool isCanceled = false;
    /// The member that owns and performs the task; it outlives its tasks.
    Humain& humain;

    /// One step of work, once per frame while at the front of an executing member's list.
    virtual void update() = 0;
    virtual TaskTypes type() const = 0;
    virtual bool done() const { return isDone; }
    /// Nothing in the game cancels; a cancelled walk does no more work.
    void cancel() { isCanceled = true; }
};

}  // namespace orders
