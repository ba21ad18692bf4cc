#include "ui/MainMenoController.h"

#include "game/InGameManager.h"

namespace ui {

void MainMenoController::OnLoadLevel0() { game::InGameManager::GetInstance()->loadTrainingLevel(0); }
void MainMenoController::OnLoadLevel1() { game::InGameManager::GetInstance()->loadTrainingLevel(1); }
void MainMenoController::OnLoadLevel2() { game::InGameManager::GetInstance()->loadTrainingLevel(2); }
void MainMenoController::OnLoadLevel3() { game::InGameManager::GetInstance()->loadTrainingLevel(3); }
void MainMenoController::OnLoadLevel4() { game::InGameManager::GetInstance()->loadTrainingLevel(4); }
void MainMenoController::OnLoadLevel5() { game::InGameManager::GetInstance()->loadTrainingLevel(5); }
void MainMenoController::OnLoadLevel6() { game::InGameManager::GetInstance()->loadTrainingLevel(6); }

}  // namespace ui
