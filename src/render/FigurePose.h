#pragma once
// Poses of the blocky figures: a box per body part, placed from the animator's state
// name and normalized time. Pure functions of that state, so a replay looks the same.

#include <string>
#include <vector>

#include "engine/Figure.h"
#include "engine/Math.h"

namespace render {

struct FigurePart {
    engine::Mat4 transform;  ///< the unit cube into the figure's local space
    engine::Vec4 color;
};

/// The parts of `figure` in state `state` at `normalizedTime`; feet at the origin,
/// facing +z.
std::vector<FigurePart> poseFigure(const engine::Figure& figure, const std::string& state,
                                   float normalizedTime);

}  // namespace render
