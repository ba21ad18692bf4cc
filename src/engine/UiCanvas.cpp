#include "engine/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/UiScale.h"
#include "engine/World.h"

namespace engine {

float UiCanvas::scaleFor(Vec2 windowSize) const {
    const float w = std::max(windowSize.x, 1.0f) / std::max(referenceSize.x, 1.0f);
    const float h = std::max(windowSize.y, 1.0f) / std::max(referenceSize.y, 1.0f);
    const float m = std::clamp(match, 0.0f, 1.0f);
    const UiScale* player = world().findService<UiScale>();
    return std::pow(w, 1.0f - m) * std::pow(h, m) * (player != nullptr ? player->factor : 1.0f);
}

}  // namespace engine
