#pragma once
// The templates the level loader places: squad members, guards, start markers, goal
// areas, security cameras, pickups and the ramp.

#include "engine/Template.h"

namespace level {
class MapMakerWFC;
}

namespace templates {

/// Gives a level loader every template it places: face pieces (with lighter tops), the
/// ramp, the four squad members, the guard, start marker, goal area, camera and pickups.
void equipLevelLoader(level::MapMakerWFC& loader);

/// Entry 0 to 3: the Black, White, Blue and Yellow squad members.
engine::Template squadMemberTemplate(int index);
engine::Template guardTemplate();
engine::Template startMarkerTemplate();
engine::Template goalAreaTemplate();
engine::Template securityCameraTemplate();
engine::Template knifePickupTemplate();
engine::Template grenadePickupTemplate();
engine::Template rampTemplate();

}  // namespace templates
