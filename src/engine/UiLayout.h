#pragma once
// Laying out the UI canvases on the window, and finding what is under the pointer. The GUI
// pass hit-tests the same layout that the renderer draws.

#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/UiRect.h"

namespace engine {

class GameObject;
class World;

/// A visible UI element as laid out this frame.
struct UiElement {
    const GameObject* object = nullptr;
    ScreenRect rect;     ///< window px
    float scale = 1.0f;  ///< window px per reference px, from the element's canvas
};

/// Every visible element of every active, enabled canvas, laid out on the application's
/// window size, in drawing order: canvases by sortOrder (equal ones in creation order),
/// each walked depth first in child order, a parent before its children. An element is
/// visible when its object is active in the hierarchy; a hidden object hides its subtree.
/// The renderer draws the list front to back; the pointer finds the last match first.
std::vector<UiElement> layoutUi(const World& world);

/// `element`'s rectangle from its chain of UiRects up to its nearest canvas, whether it
/// is visible or not; nullopt when it is not under a canvas.
std::optional<ScreenRect> uiScreenRect(const GameObject& element);

/// The object takes the pointer: it has an enabled control (button, slider, joystick,
/// screen button; interactable or not) or an enabled image that blocks the pointer.
/// Texts alone let the pointer through to what lies below.
bool takesPointer(const GameObject& object);

/// The topmost (last drawn) element of `elements` that takes the pointer and contains
/// `point`; null when there is none.
const UiElement* uiElementAt(const std::vector<UiElement>& elements, Vec2 point);

/// For the game's map clicks, at any point in a frame: the pointer is over an element
/// that takes it, or a control holds it (a drag that began on the UI, until it ends).
bool pointerOverUi(World& world);

/// Every object under the world's canvases, hidden ones and those of inactive canvases
/// included, each once, in drawing order; for the GUI pass, which must notice elements
/// hidden since the last frame.
std::vector<GameObject*> uiObjects(const World& world);

}  // namespace engine
