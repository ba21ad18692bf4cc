#include "game/EndGoal.h"

#include "game/InGameManager.h"

namespace game {

void EndGoal::start() {
    game::InGameManager::GetInstance()->addEndGoal(*this);
}

}  // namespace game
