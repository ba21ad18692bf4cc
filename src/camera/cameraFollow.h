#pragma once
// The follow camera of a level: heading, zoom and the damped follow of the current member.
// The game hub only keeps a reference to it; the rig itself is added here.

#include "engine/Component.h"

namespace camera {

class cameraFollow : public engine::Component {};

}  // namespace camera
