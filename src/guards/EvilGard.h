#pragma once
// A guard. For now only what the game hub calls; patrol, perception, orders and
// presentation are added here and in the guard's other sources.

#include "engine/Component.h"

namespace guards {

class EvilGard : public engine::Component {
public:
    /// Called by the hub's retry, last of all registries.
    virtual void gameRetry() {}  // filled in with the guard's behaviour: back to its patrol
};

}  // namespace guards
