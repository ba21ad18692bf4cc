#pragma once
// A floor switch that drives the platforms of its code. A squad member standing in its
// trigger volume records it; the control panel's switch buttons act on it.

#include "engine/Component.h"
#include "mechanisms/PlatformStat.h"

namespace mechanisms {

class PlatformSwitchCtr : public engine::Component {
public:
    /// The last command given with this switch.
    PlatformStat currentStat = PlatformStat::Off;
    /// The code of the platforms this switch drives.
    int switchCode = 1;

    /// Records `value` and passes it to every platform of switchCode: Off stops them at
    /// once, the others are served at each platform's next frame step. Logs "we found"
    /// with the number of platforms.
    void setSwitchStat(PlatformStat value);
};

}  // namespace mechanisms
