#pragma once
// A push button of the UI canvas.

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/UiControl.h"

namespace engine {

/// A button with a label. A click is the primary pointer going down on the button and
/// coming up over it, once per release; a press that starts elsewhere never clicks it. A
/// click or a script's {"ui": path} presses it: the bound handler runs, then `onClick`.
class UiButton : public UiControl {
public:
    std::string label;
    float fontSize = 28.0f;      ///< reference px
    float cornerRadius = 14.0f;  ///< reference px
    Vec4 color{0.17f, 0.20f, 0.26f, 0.96f};
    Vec4 hoverColor{0.25f, 0.30f, 0.39f, 1.0f};
    Vec4 pressedColor{0.85f, 0.62f, 0.20f, 1.0f};
    Vec4 labelColor{0.96f, 0.96f, 0.94f, 1.0f};
    Vec4 pressedLabelColor{0.08f, 0.08f, 0.10f, 1.0f};

    /// The handler a press runs, by name, on `target` (see Component::registerUiHandler):
    /// the main menu binds "Level 3" to its MainMenoController's "OnLoadLevel3". A target
    /// that is gone or has no such handler writes a debug-log line naming both.
    Handle<Component> target;
    std::string handler;
    /// A key of the input (Input::kKeys) that presses the button like a click, while the
    /// button can be pressed; empty for none.
    std::string shortcut;
    /// The key shown in a small cap on the button while the keyboard is the input in use
    /// (Input::keyboardInUse), as "E" or "Space"; empty shows none. Only a label: the key
    /// may be the shortcut or a key the game reads itself.
    std::string keyHint;
    /// Runs after the bound handler, for code that builds the button itself.
    std::function<void()> onClick;

    void bind(Component& handlerOwner, std::string handlerName);

    /// Presses the button as a click would; false, doing nothing, when it cannot interact.
    bool press();

    /// Drawn pressed: a pointer went down on it and is over it now.
    bool showsPressed() const { return holdsPointer() && heldPointerOver(); }

protected:
    void onPointerUp(const UiPointer& pointer) override;
};

}  // namespace engine
