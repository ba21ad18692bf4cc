#pragma once
// Poses of the blocky figures: a box per body part, placed from what the body does in its
// animation state (a pose value the game gives each state) and the state's normalized
// time. Pure functions of those, so a replay looks the same.

#include <vector>

#include "engine/AnimationPose.h"
#include "engine/Figure.h"
#include "engine/Math.h"

namespace render {

struct FigurePart {
    engine::Mat4 transform;  ///< the unit cube into the figure's local space
    engine::Vec4 color;
};

/// The parts of `figure` in `pose` at `normalizedTime` (plays of the state so far, 0 at its
/// start); feet at the origin, facing +z.
std::vector<FigurePart> poseFigure(const engine::Figure& figure, const engine::AnimationPose& pose,
                                   float normalizedTime);

}  // namespace render
