#pragma once
// A laser gate's controller: three beams that stop members and guards while on, switched
// off for a moment by a guard of the gate's colour (or a white guard) walking through, for
// good by a guard ordered to open it, and on again by the gate's wall panel. An alert keeps
// every gate on.
//
// Frame step: a temporary switch-off asked for since the last step turns the beams off and
// starts the switch-on timer; the timer running out, or an alert, turns them on again.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "guards/LaserSoldiersColor.h"

namespace engine {
class AudioSource;
class LineRenderer;
class MeshRenderer;
class ParticleEffect;
}  // namespace engine

namespace mechanisms {

class LaserCloser;
class Qerb_LaserV2;

class LaserGateOpener : public engine::Component {
public:
    // Designer-set ---------------------------------------------------------------------------

    /// The gate's colour; guards of this colour and white guards pass it.
    guards::LaserSoldiersColor laserColor = guards::LaserSoldiersColor::Blue;
    /// The three beams, high to low.
    engine::Handle<Qerb_LaserV2> up;
    engine::Handle<Qerb_LaserV2> middle;
    engine::Handle<Qerb_LaserV2> down;
    /// The beams' lines, given laserColor's beam colour before the first frame.
    engine::Handle<engine::LineRenderer> lineRendererUp;
    engine::Handle<engine::LineRenderer> lineRendererMiddle;
    engine::Handle<engine::LineRenderer> lineRendererDown;
    /// The beams' particles; may be unset (then none is coloured).
    engine::Handle<engine::ParticleEffect> particleSystemUp;
    engine::Handle<engine::ParticleEffect> particleSystemMiddle;
    engine::Handle<engine::ParticleEffect> particleSystemDown;
    /// The post's cap, tinted with laserColor before the first frame so the gate's colour
    /// reads from above even while its beams are off; may be unset.
    engine::Handle<engine::MeshRenderer> capRenderer;
    /// The gate's wall panel; may be unset.
    engine::Handle<LaserCloser> gateCloser;
    /// Played whenever the beams go on or off after the gate has started (not for the
    /// state it starts in, nor for a switch to the state it is in); may be unset.
    engine::Handle<engine::AudioSource> switchSound;
    /// Beam length while on, units.
    float maxRange = 4.0f;
    /// How long a temporary switch-off lasts after the last request, s.
    float switchOnTimer = 2.0f;
    /// On before the first frame.
    bool startStat = true;

    // Run-time -------------------------------------------------------------------------------

    /// A temporary switch-off was asked for since the last frame step, and when (engine
    /// fixed time, s).
    bool m_SwitchOffLasersTemporary = false;
    /// The switch-on timer of a temporary switch-off runs.
    bool m_SwitchOnLasersTimerOn = false;
    float m_SwitchOffLasersTemporaryStart = 0.0f;

    /// Beams at full length (maxRange); the panel shows the gate on.
    void SwitchOnLasers();
    /// Beams shrunk to stubs; the panel shows the gate off. Refused during an alert.
    void SwitchOffLasers();
    /// Asked by a guard of the gate's colour at each of its walking steps inside the gate:
    /// the beams go off at the next frame step and come back switchOnTimer after the last
    /// request. Refused during an alert.
    void SwitchOffLasersTemporary();
    /// The beams are at full length (what the trace calls lasersOn).
    bool lasersOn() const;

protected:
    void start() override;
    void update() override;

private:
    /// switchSound, when the beams are no longer as `wasOn` says they were.
    void soundIfSwitched(bool wasOn);

    bool started_ = false;
};

}  // namespace mechanisms
