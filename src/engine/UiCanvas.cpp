/*
 * Computes a canvas's single window-to-reference scale, either fitting the whole design or
 * blending both axes.
 */
#include "engine/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/UiOrientation.h"

namespace engine {

float UiCanvas::scaleFor(Vec2 windowSize) const {
    if (fitInside) {
        const Vec2 design = UiOrientation::portrait(windowSize)
                                ? Vec2(referenceSize.y, referenceSize.x)
                                : referenceSize;
        // Flooring both sizes at 1 px avoids a zero scale and a division by zero.
        return std::min(std::max(windowSize.x, 1.0f) / std::max(design.x, 1.0f),
                        std::max(windowSize.y, 1.0f) / std::max(design.y, 1.0f));
    }
    const float w = std::max(windowSize.x, 1.0f) / std::max(referenceSize.x, 1.0f);
    const float h = std::max(windowSize.y, 1.0f) / std::max(referenceSize.y, 1.0f);
    const float m = std::clamp(match, 0.0f, 1.0f);
    // At match 0.5 a 2560 x 720 window gives sqrt(2 * 1), about 1.41.
    return std::pow(w, 1.0f - m) * std::pow(h, m);
}

}  // namespace engine
