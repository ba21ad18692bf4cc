#pragma once
// A panel the game pad works: the d-pad moves a focus among its buttons, A presses the
// focused one and B the panel's way back, and a ring shows which button has the focus.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class UiButton;
class World;

/// Put on a panel's object (a menu, a dialog, a page). While the panel shows, the topmost
/// panel with a focus group (the last one drawn) that has a button to press has the pad's
/// focus: it takes A, B and
/// the d-pad for itself (Input::claimPadButton), so they do nothing else meanwhile. Its
/// buttons are the buttons below it that can be pressed now. Each time the group takes the
/// focus anew it starts on `first` (else the first of its buttons); a d-pad press moves it to the
/// nearest button that way, keeping it where it is when there is none; A presses it, B presses
/// `back`.
///
/// The ring (four bars just outside the focused button, drawn over it) shows while the pad
/// is the device in use (Input::padInUse); the keyboard, the mouse or a touch hides it. It
/// is made the first time it shows and hangs below the focused button, so it leaves with
/// the button's scene.
class UiFocusGroup : public Component {
public:
    Handle<UiButton> first;  ///< where the focus starts; none: the first button
    Handle<UiButton> back;   ///< what B presses (Resume, Got it, Back to menu); none: nothing
    Vec4 ringColor{1.0f, 0.80f, 0.30f, 1.0f};
    float ringWidth = 4.0f;  ///< reference px
    float ringGap = 4.0f;    ///< reference px between the button's edge and the ring

    UiFocusGroup() { skipFrameHooks(); }

    /// The button with the focus, once the group has had the focus; null before.
    UiButton* focused() const { return focused_.get(); }

private:
    friend class UiFocus;
    Handle<UiButton> focused_;
};

/// The pad's step of the UI, run by the world every frame after the pointer's, before the
/// frame's updates (so a press is seen in the same frame, as a click is). Does nothing,
/// and walks nothing, while the pad is not in use and no ring shows.
class UiFocus {
public:
    void step(World& world);

private:
    void showRing(UiFocusGroup& group, UiButton& at);
    void hideRing();
    Handle<GameObject> ring_;
    Handle<UiFocusGroup> shown_;  // the group that had the focus last frame
};

}  // namespace engine
