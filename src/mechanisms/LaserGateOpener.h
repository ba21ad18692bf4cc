#pragma once
// A laser gate's controller: its colour, and the switch-off that lets a guard of that
// colour (or a white guard) walk through while no alert is on.

#include "engine/Component.h"
#include "guards/LaserSoldiersColor.h"

namespace mechanisms {

class LaserGateOpener : public engine::Component {
public:
    /// The gate's colour; guards of this colour and white guards pass it. Designer-set.
    guards::LaserSoldiersColor laserColor = guards::LaserSoldiersColor::Blue;

    /// A temporary switch-off was asked for, and when (engine fixed time, s).
    bool m_SwitchOffLasersTemporary = false;
    float m_SwitchOffLasersTemporaryStart = 0.0f;

    /// Asked by a guard of the gate's colour at each of its walking steps inside the gate:
    /// the beams go off and come back a while after the last request.
    void SwitchOffLasersTemporary();
};

}  // namespace mechanisms
