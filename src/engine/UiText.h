#pragma once
// A text label of the UI canvas.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// Where text sits in its element's rectangle along one axis: left or top, centre, right
/// or bottom.
enum class UiAlign { Start, Centre, End };

/// Text drawn in its element's rectangle: one line, or several at line feeds, and with
/// `wrap` also wherever a line would pass the rectangle's width.
class UiText : public Component {
public:
    std::string text;
    float fontSize = 24.0f;  ///< reference px
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    UiAlign horizontal = UiAlign::Centre;
    UiAlign vertical = UiAlign::Centre;
    /// Breaks lines at word boundaries to fit the rectangle's width.
    bool wrap = false;
    /// Drawn over a dark copy of itself, for text that stands on the level rather than on
    /// a panel.
    bool shadow = false;
};

}  // namespace engine
