#pragma once
// A weapon lying in the level for a squad member to pick up.

#include "engine/Component.h"

namespace characters {

class WeaponPickup : public engine::Component {
public:
    /// Called by the hub's retry, after the goal areas and before the cameras.
    virtual void gameRetry() {}  // filled in with the pickup: shows it and offers it again
};

}  // namespace characters
