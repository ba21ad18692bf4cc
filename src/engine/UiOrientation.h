#pragma once
// A second placement of a UI element for windows taller than wide (a phone held upright).

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UiRect.h"

namespace engine {

/// Beside a UiRect: anchors and offsets, read as the UiRect's are, that the layout uses
/// in place of the UiRect's own while the window is taller than wide. Elements that sit
/// the same way on both kinds of window need none. Disabled, it changes nothing.
class UiOrientation : public Component, public UiPlacement {
public:
    /// UiPlacement::pin for the upright window, returning the component.
    UiOrientation& anchorAt(Vec2 anchor, Vec2 position, Vec2 size) {
        pin(anchor, position, size);
        return *this;
    }

    /// A window of `windowSize` px is upright: taller than wide.
    static bool portrait(Vec2 windowSize) { return windowSize.y > windowSize.x; }
};

}  // namespace engine
