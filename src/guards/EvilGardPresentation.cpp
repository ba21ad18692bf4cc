#include "guards/EvilGard.h"

namespace guards {

// Being written: the guard's looks follow its state.
void EvilGard::doAnimation() {}
void EvilGard::goToIdle() {}
void EvilGard::doWeopenDisplay() {}
void EvilGard::matchDeathToGround() {}
void EvilGard::AddSoldierColorMaterialV2() {}

}  // namespace guards
