#pragma once
// A moving platform that carries characters between its points, driven by floor switches.

#include "engine/Component.h"

namespace mechanisms {

class PlatformMoveCtr : public engine::Component {
public:
    /// The code switches find this platform by (the hub's findPlatformsByCode); several
    /// platforms may share one.
    int PlatformCode = 1;
};

}  // namespace mechanisms
