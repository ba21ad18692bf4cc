#pragma once
// A moving platform that carries characters between its points, driven by floor switches.

#include "engine/Component.h"
#include "mechanisms/PlatformStat.h"

namespace mechanisms {

class PlatformMoveCtr : public engine::Component {
public:
    /// The code switches find this platform by (the hub's findPlatformsByCode); several
    /// platforms may share one.
    int PlatformCode = 1;
    /// What the platform is doing.
    PlatformStat currentStat = PlatformStat::Off;
    /// Switch commands waiting for the platform's next frame step.
    bool _switchToOn = false;
    bool _switchToEnd = false;
    bool _switchToStart = false;
};

}  // namespace mechanisms
