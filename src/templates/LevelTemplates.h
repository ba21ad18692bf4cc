#pragma once
// The templates the level loader places: guards, start markers, goal areas, security
// cameras, the ramp, moving platforms and their switches; the squad members and pickups
// are in SquadTemplates.h.

#include "engine/Template.h"
#include "templates/SquadTemplates.h"

namespace level {
class MapMakerWFC;
}

namespace templates {

/// Gives a level loader every template it places: face pieces (with lighter tops), the
/// ramp, the four squad members, the guard, start marker, goal area, camera and pickups.
void equipLevelLoader(level::MapMakerWFC& loader);

engine::Template guardTemplate();
engine::Template startMarkerTemplate();
engine::Template goalAreaTemplate();
engine::Template securityCameraTemplate();
engine::Template rampTemplate();
/// A one-cell block that travels along its path, carrying whoever stands in the cell above
/// it, with its code floating over it.
engine::Template platformTemplate();
/// A floor plate whose cell above is the switch's volume, with the lamp that blinks.
engine::Template platformSwitchTemplate();

}  // namespace templates
