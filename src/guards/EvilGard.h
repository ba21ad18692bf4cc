#pragma once
// A guard. For now only what the game hub calls; patrol, perception, orders and
// presentation are added here and in the guard's other sources.

#include <string>

#include "engine/Component.h"
#include "guards/LaserSoldiersColor.h"

namespace guards {

class EvilGard : public engine::Component {
public:
    /// The uniform's colour; the level loader sets it from the level file.
    LaserSoldiersColor soldiersColor = LaserSoldiersColor::Green;
    /// The id of the patrol path this guard walks; the loader sets it when the file names one.
    std::string mapPathId;

    /// Called by the hub's retry, last of all registries.
    virtual void gameRetry() {}  // filled in with the guard's behaviour: back to its patrol

protected:
    /// A guard registers with the game hub when it is created.
    void awake() override;
    /// Filled in with the guard's behaviour; for now it only falls onto the floor.
    void update() override;

private:
    float fallSpeed_ = 0.0f;
};

}  // namespace guards
