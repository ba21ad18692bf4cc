#pragma once
// The UI canvas: every element a scene can put on the screen, and its layout.
//
// A UI is a tree of scene objects under an object with a UiCanvas. Each element's object
// may carry a UiRect (where it sits in its parent; without one it fills the parent) and
// the components that make it what it is: UiImage (a panel is an image), UiText,
// UiButton, UiSlider, UiJoystick, UiScreenButton. Hiding an object hides its subtree and
// makes the controls in it unpressable. The GUI pass (World) hit-tests the pointer on the
// layout of layoutUi and drives the controls; the renderer draws the same layout.

#include "engine/UiButton.h"
#include "engine/UiCanvas.h"
#include "engine/UiControl.h"
#include "engine/UiImage.h"
#include "engine/UiJoystick.h"
#include "engine/UiLayout.h"
#include "engine/UiRect.h"
#include "engine/UiScreenButton.h"
#include "engine/UiSlider.h"
#include "engine/UiText.h"
