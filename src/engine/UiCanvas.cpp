#include "engine/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/UiOrientation.h"
#include "engine/UiScale.h"
#include "engine/World.h"

namespace engine {

namespace {
float designScale(const UiCanvas& canvas, Vec2 windowSize) {
    if (canvas.fitInside) {
        const Vec2 design = UiOrientation::portrait(windowSize)
                                ? Vec2(canvas.referenceSize.y, canvas.referenceSize.x)
                                : canvas.referenceSize;
        return std::min(std::max(windowSize.x, 1.0f) / std::max(design.x, 1.0f),
                        std::max(windowSize.y, 1.0f) / std::max(design.y, 1.0f));
    }
    const float w = std::max(windowSize.x, 1.0f) / std::max(canvas.referenceSize.x, 1.0f);
    const float h = std::max(windowSize.y, 1.0f) / std::max(canvas.referenceSize.y, 1.0f);
    const float m = std::clamp(canvas.match, 0.0f, 1.0f);
    return std::pow(w, 1.0f - m) * std::pow(h, m);
}
}  // namespace

float UiCanvas::scaleFor(Vec2 windowSize) const {
    const UiScale* player = world().findService<UiScale>();
    return designScale(*this, windowSize) * (player != nullptr ? player->factor : 1.0f);
}

}  // namespace engine
