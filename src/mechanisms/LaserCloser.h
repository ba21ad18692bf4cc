#pragma once
// The panel beside a laser gate that switches the gate back on. A squad member standing in
// its trigger volume records it; the control panel's laser button then closes the gate.

#include "engine/Component.h"

namespace mechanisms {

class LaserCloser : public engine::Component {
public:
    /// Switches its gate's lasers back on; the laser button of the control panel asks for it
    /// through the member's controls.
    virtual void SwitchOnLasers() {}  // filled in with the laser gates: switches the gate on
};

}  // namespace mechanisms
