#pragma once
// A trigger volume watched by a laser camera: a squad member who walks into it, unless
// hidden in smoke, raises the level's alert. It calls no guards.

#include "engine/Component.h"

namespace mechanisms {

class laserCameraMarkTrigguer : public engine::Component {
protected:
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace mechanisms
