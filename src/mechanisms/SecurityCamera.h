#pragma once
// A security camera sweeping its arc and calling guards.

#include "engine/Component.h"

namespace mechanisms {

class SecurityCamera : public engine::Component {
public:
    /// Called by the hub's retry, after the pickups and before the players.
    virtual void gameRetry() {}  // filled in with the camera: back to the start of its sweep

protected:
    /// Registers with the game hub before its first frame.
    void start() override;
};

}  // namespace mechanisms
