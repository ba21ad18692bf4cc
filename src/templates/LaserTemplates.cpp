// The laser gate, its wall panel and the laser camera mark.

#include "templates/LevelTemplates.h"

namespace templates {

// Built with the laser gates; until then the loader places nothing for them.
engine::Template laserGateTemplate() {
    return {};
}

engine::Template laserPanelTemplate() {
    return {};
}

engine::Template laserCameraMarkTemplate() {
    return {};
}

}  // namespace templates
