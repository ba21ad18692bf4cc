#pragma once
// A weapon lying in the level: it spins, and the first squad member to touch it takes it.
// Its child objects are its visible model; retry shows it again.

#include "characters/WeaponType.h"
#include "engine/Component.h"

namespace characters {

class WeaponPickup : public engine::Component {
public:
    WeaponType weaponType = WeaponType::None;
    int riflecount = 10;        ///< rifle rounds given
    int guncount = 4;           ///< sleep gun rounds given
    int grenadcount = 1;        ///< smoke grenades given
    float rotateSpeed = 10.0f;  ///< degrees/s about the vertical axis
    /// Already taken in this attempt.
    bool disabledPickup = false;

    /// Called by the hub's retry, after the goal areas and before the cameras.
    virtual void gameRetry();

protected:
    /// Registers with the game hub before its first frame.
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void showModel(bool visible);
};

}  // namespace characters
