#pragma once
// The part every pointer-driven UI element shares: who holds the pointer.

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/UiRect.h"

namespace engine {

/// What a control learns of the pointer while it has it.
struct UiPointer {
    Vec2 position{0.0f};  ///< window px
    ScreenRect rect;      ///< the control's rectangle this frame
    bool over = false;    ///< the control is the topmost element under the pointer
    Input& input;
    int id = Input::kMousePointer;  ///< which pointer (Input::pointers)
};

/// Base of the UI elements the pointer works: buttons, sliders, joysticks, screen
/// buttons. In the GUI pass, when a pointer (the mouse's primary button or a finger) goes
/// down, the topmost element under it takes it; if that element has a control that can
/// interact, the control holds that pointer until it comes up, wherever it moves, and
/// every other pointer leaves it alone (a second finger on a held joystick moves nothing).
/// A control that is hidden (its object or a parent inactive), disabled or made
/// non-interactable while holding the pointer loses it without a click; so does one that
/// is destroyed.
class UiControl : public Component {
public:
    bool interactable = true;

    /// Interactable, enabled and its object active in the hierarchy.
    bool canInteract() const { return interactable && isActiveAndEnabled(); }
    static constexpr int kNoPointer = -1;

    /// A pointer went down on this control and has not come up yet.
    bool holdsPointer() const { return heldBy_ != kNoPointer; }
    /// The id of the pointer it holds (Input::pointers), or kNoPointer.
    int heldBy() const { return heldBy_; }
    /// The pointer it holds is over it, as of the last GUI pass.
    bool heldPointerOver() const { return heldOver_; }
    /// The control is the topmost element under the pointer last written and no other
    /// control holds that pointer, as of the last GUI pass: a press now would go to it.
    bool hovered() const { return hovered_; }

protected:
    virtual void onPointerDown(const UiPointer& /*pointer*/) {}
    /// Every frame after the down frame while the pointer stays down.
    virtual void onPointerDrag(const UiPointer& /*pointer*/) {}
    /// The pointer came up; `pointer.over` tells whether it came up over the control.
    virtual void onPointerUp(const UiPointer& /*pointer*/) {}
    /// Taken away while held (hidden, disabled, made non-interactable, or destroyed): let go
    /// of whatever the hold set.
    virtual void onPointerLost(Input& /*input*/) {}
    /// A control destroyed while held lets go, so a scene switch in the middle of a drag
    /// leaves no stick deflected or button held; a subclass that overrides this calls it.
    void onDestroy() override;

private:
    friend class World;
    int heldBy_ = kNoPointer;
    bool heldOver_ = false;
    bool hovered_ = false;
};

}  // namespace engine
