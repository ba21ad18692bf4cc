#include "characters/WeaponPickup.h"

#include "game/InGameManager.h"

namespace characters {

void WeaponPickup::start() { game::InGameManager::GetInstance()->addPickup(*this); }

}  // namespace characters
