/*
 * Passes a switch's command to the platforms that share its code and blinks a lamp from the last
 * command given, whether or not a platform was found.
 */
#include "mechanisms/PlatformSwitchCtr.h"

#include <string>

#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "mechanisms/PlatformMoveCtr.h"
#include "mechanisms/SwitchLamp.h"

namespace mechanisms {

void PlatformSwitchCtr::start() {
    lastBlinkg = static_cast<float>(world().time().fixedTime());
}

void PlatformSwitchCtr::update() {
    isOn = currentStat != PlatformStat::Off;
    const auto now = static_cast<float>(world().time().fixedTime());
    // isOn is fresh each frame, but the lamp is repainted only past this point, so a new command
    // can take up to blinkTime to show its colour.
    if (now - lastBlinkg < blinkTime) {
        return;
    }
    lastBlinkg = now;
    clorSet = !clorSet;
    showSwitchLamp(targetRenderer.get(), lampMaterial_, isOn, clorSet);
}

void PlatformSwitchCtr::setSwitchStat(PlatformStat value) {
    currentStat = value;
    const auto platforms =
        game::InGameManager::GetInstance(world())->findPlatformsByCode(switchCode);
    engine::debugLog("we found " + std::to_string(platforms.size()));
    for (const auto& platform : platforms) {
        switch (value) {
            case PlatformStat::Off:
                platform->currentStat = PlatformStat::Off;
                break;
            // The moving commands are left as flags because the platform has more to do than
            // change state: serving one also ends its pause, and ToEnd and ToStart pick a new
            // target point.
            case PlatformStat::On:
                platform->_switchToOn = true;
                break;
            case PlatformStat::ToEnd:
                platform->_switchToEnd = true;
                break;
            case PlatformStat::ToStart:
                platform->_switchToStart = true;
                break;
        }
    }
}

}  // namespace mechanisms
