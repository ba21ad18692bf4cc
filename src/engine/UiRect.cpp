/*
 * Turns pinned positions into anchors with offsets, and those into window rectangles.
 */
#include "engine/UiRect.h"

namespace engine {

void UiPlacement::pin(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    // Anchor (1, 1), position (-20, -20) and size (100, 50) give offsets (-120, -70) and (-20,
    // -20).
    offsetMin = position - anchor * size;
    offsetMax = offsetMin + size;
}

ScreenRect UiPlacement::placeIn(const ScreenRect& parent, float scale) const {
    const Vec2 size = parent.size();
    return {parent.min + anchorMin * size + offsetMin * scale,
            parent.min + anchorMax * size + offsetMax * scale};
}

}  // namespace engine
