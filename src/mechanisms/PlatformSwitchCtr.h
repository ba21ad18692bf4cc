#pragma once
// A floor switch that sends the platforms of its code to their ends. A squad member
// standing in its trigger volume records it; the control panel's switch buttons act on it.

#include "engine/Component.h"

namespace mechanisms {

class PlatformSwitchCtr : public engine::Component {
public:
    /// The code of the platforms this switch drives.
    int switchCode = 1;
};

}  // namespace mechanisms
