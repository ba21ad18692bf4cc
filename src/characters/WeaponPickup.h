#pragma once
// A weapon lying in the level for a squad member to pick up.

#include "engine/Component.h"

namespace characters {

class WeaponPickup : public engine::Component {
public:
    /// What it gives: 1 a knife, 4 a smoke grenade (the weapon type's value).
    int kind = 1;
    /// Called by the hub's retry, after the goal areas and before the cameras.
    virtual void gameRetry() {}  // filled in with the pickup: shows it and offers it again

protected:
    /// Registers with the game hub before its first frame.
    void start() override;
};

}  // namespace characters
