#pragma once
// Poses of the blocky figures: a box per body part, placed from what the body does in its
// animation state (a pose value the game gives each state) and the state's normalized
// time. Pure functions of those, so a replay looks the same.

#include <string>
#include <vector>

#include "characters/AnimationPose.h"
#include "engine/Figure.h"
#include "engine/Math.h"

namespace render {

struct FigurePart {
    engine::Mat4 transform;  ///< the unit cube into the figure's local space
    engine::Vec4 color;
};

/// The parts of `figure` in `pose` at `normalizedTime` (plays of the state so far, 0 at its
/// start); feet at the origin, facing +z.
std::vector<FigurePart> poseFigure(const engine::Figure& figure,
                                   const characters::AnimationPose& pose, float normalizedTime);
/// The same for the animator state `state`, whose pose the squad's animation table gives;
/// a state missing from it stands idle.
std::vector<FigurePart> poseFigure(const engine::Figure& figure, const std::string& state,
                                   float normalizedTime);

}  // namespace render
