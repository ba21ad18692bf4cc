#include "characters/Player.h"

#include "game/InGameManager.h"

namespace characters {

void Player::awake() {
    if (!displayMainMenu) {
        game::InGameManager::GetInstance()->addPalyer(*this);
    }
}

}  // namespace characters
