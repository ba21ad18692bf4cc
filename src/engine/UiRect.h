#pragma once
// Where a UI element sits inside its parent: anchors and offsets, and the rectangle they
// give on the screen.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// A rectangle on the screen in window pixels: origin at the window's top left, y down,
/// the same space as Input::pointerPosition.
struct ScreenRect {
    Vec2 min{0.0f};  ///< top-left corner
    Vec2 max{0.0f};  ///< bottom-right corner

    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    /// Holds the top and left edges but not the bottom and right ones, so of two elements
    /// that share an edge only one is under the pointer.
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
    }
};

/// Where a UI element sits inside its parent's rectangle (the canvas's window rectangle for
/// a direct child of the canvas). Anchors are fractions of the parent: (0, 0) is its top
/// left, (1, 1) its bottom right, y down like the pointer. Offsets are reference pixels
/// (the canvas's 1280 x 720 design size), which the canvas scales to window pixels:
///
///   rect.min = parent.min + anchorMin * parent.size + offsetMin * scale
///   rect.max = parent.min + anchorMax * parent.size + offsetMax * scale
///
/// Equal anchors pin a fixed-size element to a corner, an edge's middle or the centre;
/// anchors apart stretch it with the parent, the offsets then being its margins. The
/// defaults fill the parent, as an element without a UiRect does.
struct UiPlacement {
    Vec2 anchorMin{0.0f};
    Vec2 anchorMax{1.0f};
    Vec2 offsetMin{0.0f};  ///< from the anchorMin point to the top-left corner, reference px
    Vec2 offsetMax{0.0f};  ///< from the anchorMax point to the bottom-right corner, reference px

    /// Pins an element of `size` (reference px) to the parent's point at `anchor`: the
    /// element's own point at the same fraction (its top left for (0, 0), its centre for
    /// (0.5, 0.5), its bottom right for (1, 1)) sits `position` reference px from there.
    void pin(Vec2 anchor, Vec2 position, Vec2 size);

    /// The element's rectangle inside `parent`, at `scale` window px per reference px.
    ScreenRect placeIn(const ScreenRect& parent, float scale) const;
};

/// The placement of a UI element (see UiPlacement).
class UiRect : public Component, public UiPlacement {
public:
    /// UiPlacement::pin, returning the rect.
    UiRect& anchorAt(Vec2 anchor, Vec2 position, Vec2 size) {
        pin(anchor, position, size);
        return *this;
    }

    /// The pointer is over this element, as of the last GUI pass: over the topmost element
    /// that takes the pointer there, which is this one or one of its descendants.
    bool pointerInside() const { return pointerInside_; }

private:
    friend class World;
    bool pointerInside_ = false;
};

}  // namespace engine
