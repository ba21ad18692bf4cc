#pragma once
// The templates the level loader places: squad members, guards, start markers, goal
// areas, security cameras, pickups and the ramp.

#include "engine/Template.h"

namespace templates {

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
