#pragma once
// The on-screen "A" and "B" buttons of the UI canvas, for touch screens.

#include <string>

#include "engine/Math.h"
#include "engine/UiControl.h"

namespace engine {

/// A round button that holds one of Input's screen buttons down while the pointer holds
/// it: Input::setScreenButton(button, true) when the pointer goes down on it, false when
/// the pointer comes up (wherever it is then, so a thumb that slides a little keeps the
/// button held) or the button is hidden. Game code reads it through
/// Input::screenButton like any other source of it, and the recorder sees it there.
///
/// The circle is the largest one in the element.
class UiScreenButton : public UiControl {
public:
    std::string button = "A";  ///< a name of Input::kScreenButtons
    std::string label;         ///< drawn in the circle; empty shows the button's name
    float fontSize = 40.0f;    ///< reference px
    Vec4 color{0.10f, 0.12f, 0.16f, 0.62f};
    Vec4 pressedColor{0.85f, 0.62f, 0.20f, 0.90f};
    Vec4 ringColor{0.85f, 0.88f, 0.92f, 0.60f};
    Vec4 labelColor{0.96f, 0.96f, 0.94f, 1.0f};

    static float radius(const ScreenRect& rect);

protected:
    void onPointerDown(const UiPointer& pointer) override;
    void onPointerUp(const UiPointer& pointer) override;
    void onPointerLost(Input& input) override;
};

}  // namespace engine
