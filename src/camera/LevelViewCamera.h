#pragma once
// A plain view of the level until the follow camera exists: it hangs behind and above the
// squad member the controls act on, where the follow camera sits at full zoom-out.

#include "engine/Component.h"
#include "engine/Math.h"

namespace camera {

class LevelViewCamera : public engine::Component {
public:
    float height = 6.0f;    ///< units above the member
    float distance = 4.5f;  ///< units behind, toward -z
    float follow = 6.0f;    ///< how fast it closes in, per second

protected:
    void update() override;
};

}  // namespace camera
