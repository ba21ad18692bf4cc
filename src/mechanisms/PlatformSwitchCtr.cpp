#include "mechanisms/PlatformSwitchCtr.h"

#include <string>

#include "engine/Log.h"
#include "game/InGameManager.h"
#include "mechanisms/PlatformMoveCtr.h"

namespace mechanisms {

void PlatformSwitchCtr::setSwitchStat(PlatformStat value) {
    currentStat = value;
    const auto platforms = game::InGameManager::GetInstance()->findPlatformsByCode(switchCode);
    engine::debugLog("we found " + std::to_string(platforms.size()));
    for (const auto& platform : platforms) {
        switch (value) {
            case PlatformStat::Off:
                platform->currentStat = PlatformStat::Off;
                break;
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
