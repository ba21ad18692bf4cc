/*
 * Switches a gate's three beams by rewriting their MaxLength, so the beams themselves hold the
 * on/off state and lasersOn() reads it back from them. A temporary switch-off only leaves a flag
 * and a time, which update() turns into a switch-off and a running timer. An alert outranks both:
 * the off requests are refused while it lasts, and update() switches the beams on.
 */
#include "mechanisms/LaserGateOpener.h"

#include <memory>

#include "engine/AudioSource.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "mechanisms/LaserCloser.h"
#include "mechanisms/Qerb_LaserV2.h"

namespace mechanisms {

namespace {

bool levelOnAlert(engine::World& world) {
    return game::InGameManager::GetInstance(world)->alertActive();
}

void setLength(const engine::Handle<Qerb_LaserV2>& beam, float length) {
    if (beam) {
        beam->MaxLength = length;
    }
}

}  // namespace

void LaserGateOpener::SwitchOnLasers() {
    // Read before the lengths change, because soundIfSwitched() compares it with the state
    // afterwards.
    const bool wasOn = lasersOn();
    for (const auto* beam : {&up, &middle, &down}) {
        setLength(*beam, maxRange);
    }
    if (gateCloser) {
        gateCloser->isOn = false;
    }
    soundIfSwitched(wasOn);
}

void LaserGateOpener::SwitchOffLasers() {
    if (levelOnAlert(world())) {
        return;
    }
    const bool wasOn = lasersOn();
    for (const auto* beam : {&up, &middle, &down}) {
        setLength(*beam, Qerb_LaserV2::offLength);
    }
    if (gateCloser) {
        gateCloser->isOn = true;
    }
    soundIfSwitched(wasOn);
}

// An alert switches every gate on at every frame, and a guard walking through asks for the
// switch-off at every step: only a change is heard.
void LaserGateOpener::soundIfSwitched(bool wasOn) {
    if (started_ && switchSound && lasersOn() != wasOn) {
        switchSound->play();
    }
}

void LaserGateOpener::SwitchOffLasersTemporary() {
    if (levelOnAlert(world())) {
        return;
    }
    m_SwitchOffLasersTemporary = true;
    m_SwitchOffLasersTemporaryStart = static_cast<float>(world().time().fixedTime());
}

bool LaserGateOpener::lasersOn() const {
    for (const auto* beam : {&up, &middle, &down}) {
        // One beam longer than its stub is enough to count as on. Unset beams are skipped, so a
        // gate with none is never on.
        if (*beam && (*beam)->MaxLength > Qerb_LaserV2::offLength) {
            return true;
        }
    }
    return false;
}

void LaserGateOpener::start() {
    if (startStat) {
        SwitchOnLasers();
    } else {
        SwitchOffLasers();
    }
    // Set only after the starting state is applied, which keeps that first switch silent in
    // soundIfSwitched().
    started_ = true;
    const engine::Vec4 colour = guards::colorInfo(laserColor).beam;
    for (const auto* line : {&lineRendererUp, &lineRendererMiddle, &lineRendererDown}) {
        if (*line) {
            (*line)->startColor = colour;
            (*line)->endColor = colour;
        }
    }
    if (capRenderer && capRenderer->material()) {
        // Its own copy, so a material shared with other gates keeps their colours.
        auto cap = std::make_shared<engine::Material>(*capRenderer->material());
        cap->setColor(colour);
        capRenderer->setMaterial(cap);
    }
    if (particleSystemDown) {
        for (const auto* effect : {&particleSystemUp, &particleSystemMiddle, &particleSystemDown}) {
            if (*effect) {
                (*effect)->color = colour;
            }
        }
    }
}

void LaserGateOpener::update() {
    if (m_SwitchOffLasersTemporary) {
        // During an alert this call changes nothing; the timer still starts, and the check below
        // ends it in the same frame.
        SwitchOffLasers();
        m_SwitchOffLasersTemporary = false;
        m_SwitchOnLasersTimerOn = true;
    } else if (!m_SwitchOnLasersTimerOn) {
        // No timer runs: only an alert switches the gate on.
        if (levelOnAlert(world())) {
            SwitchOnLasers();
        }
        return;
    }
    // Counted from the latest request, not from the frame that served it: after a request at 10.0
    // s with switchOnTimer 2.0 the beams return on the first frame past 12.0, and another request
    // at 11.0 moves that to 13.0.
    const double sinceRequest =
        world().time().fixedTime() - static_cast<double>(m_SwitchOffLasersTemporaryStart);
    if (sinceRequest > static_cast<double>(switchOnTimer) || levelOnAlert(world())) {
        SwitchOnLasers();
        m_SwitchOnLasersTimerOn = false;
    }
}

}  // namespace mechanisms
