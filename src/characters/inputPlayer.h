#pragma once
// The direct controls of a squad member. Filled in with the character controller; for now
// it only lets the member fall onto the floor under gravity.

#include "engine/Component.h"

namespace characters {

class inputPlayer : public engine::Component {
public:
    float gravity = 9.81f;  ///< units per second squared

protected:
    void update() override;

private:
    float fallSpeed_ = 0.0f;
};

}  // namespace characters
