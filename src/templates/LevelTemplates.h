#pragma once
// The templates the level loader places: guards, start markers, goal areas, the ramp, moving
// platforms and their switches, laser gates with their wall panels, laser camera marks and
// security cameras; the squad members and pickups are in SquadTemplates.h.

#include "engine/Template.h"
#include "templates/SquadTemplates.h"

namespace level {
class MapMakerWFC;
}

namespace templates {

/// Gives a level loader every template it places: face pieces (with lighter tops), the
/// ramp, the four squad members, the guard, start marker, goal area, camera, pickups and
/// the mechanisms.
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
/// A gate post standing in its cell with three beams (high, middle, low) along its forward
/// axis, the LaserGateOpener on the root. The loader sets the colour and the start state and
/// links the panel.
engine::Template laserGateTemplate();
/// A wall panel standing in its cell, whose cell is the member's volume, with its lamp.
engine::Template laserPanelTemplate();
/// A marked cell whose volume raises the alert when a member walks in.
engine::Template laserCameraMarkTemplate();

}  // namespace templates
