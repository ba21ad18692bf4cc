#pragma once
// A squad member of the planning scene that takes queued orders. For now only what the
// game hub sets and relays; the order list and its execution are added here.

#include "engine/Component.h"

namespace orders {

class Humain : public engine::Component {
public:
    /// The member runs its orders (Go); cleared by Stop.
    bool executeAction = false;

    // Called by the hub's order relays on the current planning member.
    virtual void addStandTask() {}   // filled in with the order list: queues a stand
    virtual void addStopTask() {}    // filled in with the order list: queues a stop
    virtual void addLookTask() {}    // filled in with the order list: queues a look
    virtual void addCrouchTask() {}  // filled in with the order list: queues a crouch
    virtual void AddWalkAction() {}  // filled in with the order list: queues the planned walk
};

}  // namespace orders
