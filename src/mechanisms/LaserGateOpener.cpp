#include "mechanisms/LaserGateOpener.h"

#include "engine/World.h"

namespace mechanisms {

void LaserGateOpener::SwitchOffLasersTemporary() {
    m_SwitchOffLasersTemporary = true;
    m_SwitchOffLasersTemporaryStart = static_cast<float>(world().time().fixedTime());
}

}  // namespace mechanisms
