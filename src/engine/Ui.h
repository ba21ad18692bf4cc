#pragma once
// UI elements as components of scene objects: texts, buttons and sliders. The renderer
// draws them; tests and scripts press them by their object's path.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// A text label.
class UiText : public Component {
public:
    std::string text;
    float fontSize = 24.0f;      ///< pixels at the 1280x720 reference size
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

/// A button; `onClick` runs when it is pressed while active, enabled and interactable.
class UiButton : public Component {
public:
    std::string label;
    bool interactable = true;
    std::function<void()> onClick;

    /// Presses the button as a click would; false when it cannot be pressed now.
    bool press();
};

/// A slider between `minValue` and `maxValue`.
class UiSlider : public Component {
public:
    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    std::function<void(float)> onValueChanged;

    /// Sets the value (clamped) as a drag would; false when it cannot be moved now.
    bool setValue(float v);
};

}  // namespace engine
