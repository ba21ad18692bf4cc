#pragma once
// The root of a UI: its elements are the objects below it.

#include "engine/Drawable.h"
#include "engine/Math.h"

namespace engine {

/// Marks its object as the root of a UI laid out on the whole window
/// (Application::windowWidth x windowHeight). The elements below it are designed at
/// `referenceSize` and drawn at `scaleFor(window)` window pixels per reference pixel, the
/// same on both axes so circles stay round. A canvas under another canvas starts a UI of
/// its own, drawn in its place in the outer one.
class UiCanvas : public Drawable {
public:
    UiCanvas() : Drawable(Kind::Canvas) {}
    Vec2 referenceSize{1280.0f, 720.0f};  ///< design size, reference px
    /// What the scale follows: 0 the window's width, 1 its height, between a geometric
    /// blend (w / 1280)^(1 - match) * (h / 720)^match. Any 16:9 window scales exactly; at
    /// the default 0.5 a portrait phone (720 x 1280) keeps the reference size, so touch
    /// controls stay thumb-sized instead of shrinking to fit the width, and a wide window
    /// grows the UI less than its width alone would.
    float match = 0.5f;
    /// Fit the whole reference rectangle inside the window instead of following `match`:
    /// the scale is the smaller of (w / 1280) and (h / 720), the reference turned upright
    /// (720 x 1280) on a window taller than wide, the one that upright placements
    /// (UiOrientation) are designed on. Windows of the reference's shape either way up
    /// scale as with `match`; any other shape gains room on one axis and loses none on the
    /// other, so elements the design keeps apart stay apart (a 4:3 window is 1280 x 960).
    bool fitInside = false;
    /// Canvases draw in increasing order, equal ones in the order they woke; later ones
    /// are on top and take the pointer first.
    int sortOrder = 0;

    /// Window px per reference px on a window of `windowSize` px.
    float scaleFor(Vec2 windowSize) const;
};

}  // namespace engine
