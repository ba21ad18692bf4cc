#pragma once
// A second placement of a UI element for windows taller than wide (a phone held upright).

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UiRect.h"

namespace engine {

/// Beside a UiRect: anchors and offsets, read as the UiRect's are, that the layout uses
/// in place of the UiRect's own while the window is taller than wide. Elements that sit
/// the same way on both kinds of window need none. Disabled, it changes nothing.
class UiOrientation : public Component {
public:
    Vec2 anchorMin{0.0f};
    Vec2 anchorMax{1.0f};
    Vec2 offsetMin{0.0f};
    Vec2 offsetMax{0.0f};

    /// As UiRect::anchorAt, for the upright window.
    UiOrientation& anchorAt(Vec2 anchor, Vec2 position, Vec2 size);

    /// A window of `windowSize` px is upright: taller than wide.
    static bool portrait(Vec2 windowSize) { return windowSize.y > windowSize.x; }

    /// This element's rectangle inside `parent` on an upright window.
    ScreenRect placeIn(const ScreenRect& parent, float scale) const;
};

}  // namespace engine
