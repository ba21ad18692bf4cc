#pragma once
// Building blocks of the level screen's UI: framed panels, labels and buttons, and the
// second placement an element takes on an upright (portrait) window.

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Component;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace templates {

/// Where an element sits: UiRect::anchorAt's anchor, position and size, reference px.
// Anchors: fractions of the parent, y down (see engine::UiRect).
inline constexpr engine::Vec2 kTopLeft{0.0f, 0.0f};
inline constexpr engine::Vec2 kTopRight{1.0f, 0.0f};
inline constexpr engine::Vec2 kBottomLeft{0.0f, 1.0f};
inline constexpr engine::Vec2 kBottomRight{1.0f, 1.0f};
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};

struct Placement {
    engine::Vec2 anchor;
    engine::Vec2 position;
    engine::Vec2 size;
};

// The screen's shared look.
inline constexpr engine::Vec4 kUiFrameColor{0.04f, 0.05f, 0.07f, 0.82f};
/// Dialogs over the level hide what lies under them.
inline constexpr engine::Vec4 kUiDialogColor{0.07f, 0.08f, 0.11f, 1.0f};
inline constexpr engine::Vec4 kUiTitleColor{0.78f, 0.80f, 0.84f, 1.0f};
inline constexpr engine::Vec4 kUiTextColor{0.93f, 0.94f, 0.95f, 1.0f};
inline constexpr engine::Vec4 kUiAccentColor{0.85f, 0.62f, 0.20f, 1.0f};

/// An element placed as `wide` on a landscape window and as `tall` on an upright one.
engine::GameObject& placedElement(engine::GameObject& parent, const std::string& name,
                                  const Placement& wide, const Placement& tall);
/// The second placement of an element already pinned by its UiRect.
void placeUpright(engine::GameObject& element, const Placement& tall);

/// A rounded dark frame filling `o`.
engine::UiImage& addFrame(engine::GameObject& o, float cornerRadius = 16.0f);
/// A text element `name` at `at` inside `parent`.
engine::UiText& addLabel(engine::GameObject& parent, const std::string& name, const Placement& at,
                         const std::string& text, float fontSize);
/// A button `name` at `at` inside `parent`, running `handler` of `owner` when pressed.
engine::UiButton& addButton(engine::GameObject& parent, const std::string& name,
                            const Placement& at, const std::string& label, engine::Component& owner,
                            const char* handler);

}  // namespace templates
