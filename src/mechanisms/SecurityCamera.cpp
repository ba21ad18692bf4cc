#include "mechanisms/SecurityCamera.h"

#include "game/InGameManager.h"

namespace mechanisms {

void SecurityCamera::start() {
    game::InGameManager::GetInstance()->addSecurityCamera(*this);
}

}  // namespace mechanisms
