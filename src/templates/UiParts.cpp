/*
 * Makes a finished UI element in one call: uiElement creates and pins the object, then the
 * component that draws or reacts is added and given the shared look. Labels and buttons get a
 * child of their own, while a frame goes on the given object itself. Callers override the defaults
 * through the returned component.
 */
#include "templates/UiParts.h"

#include "engine/Ui.h"
#include "engine/UiOrientation.h"
#include "engine/World.h"
#include "templates/TemplateParts.h"

namespace templates {

engine::GameObject& placedElement(engine::GameObject& parent, const std::string& name,
                                  const Placement& wide, const Placement& tall) {
    engine::GameObject& o =
        uiElement(parent.world(), name, parent, wide.anchor, wide.position, wide.size);
    placeUpright(o, tall);
    return o;
}

// Adds a new component on each call, so call it once per element, and not on one that
// placedElement made.
void placeUpright(engine::GameObject& element, const Placement& tall) {
    element.addComponent<engine::UiOrientation>().anchorAt(tall.anchor, tall.position, tall.size);
}

engine::UiImage& addFrame(engine::GameObject& o, float cornerRadius) {
    auto& frame = o.addComponent<engine::UiImage>();
    frame.color = kUiFrameColor;
    frame.cornerRadius = cornerRadius;
    return frame;
}

engine::UiText& addLabel(engine::GameObject& parent, const std::string& name, const Placement& at,
                         const std::string& text, float fontSize) {
    auto& label = uiElement(parent.world(), name, parent, at.anchor, at.position, at.size)
                      .addComponent<engine::UiText>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = kUiTextColor;
    return label;
}

engine::UiButton& addButton(engine::GameObject& parent, const std::string& name,
                            const Placement& at, const std::string& label, engine::Component& owner,
                            const char* handler) {
    auto& button = uiElement(parent.world(), name, parent, at.anchor, at.position, at.size)
                       .addComponent<engine::UiButton>();
    button.label = label;
    button.fontSize = 24.0f;
    // The name must match a handler `owner` has registered, as ConstructionModeToggle does with
    // registerUiHandler.
    button.bind(owner, handler);
    return button;
}

}  // namespace templates
