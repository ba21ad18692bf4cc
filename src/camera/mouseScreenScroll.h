#pragma once
// The screen-edge scroll areas' handlers: the pointer resting on an edge scrolls the view.

#include "engine/Component.h"

namespace camera {

/// Each pair sets and clears one of the hub's Ui_*ScreenScroll flags, which the cameras
/// read through the hub's scrollScreen. Every handler is also registered under its own
/// name, for the edge areas to bind their pointer enter and exit to.
class mouseScreenScroll : public engine::Component {
public:
    mouseScreenScroll();

    void screenScrollLeftEntered();
    void screenScrollLeftExited();
    void screenScrollRightEntered();
    void screenScrollRightExited();
    void screenScrollTopEntered();
    void screenScrollTopExited();
    void screenScrollBottomEntered();
    void screenScrollBottompExited();
};

}  // namespace camera
