#pragma once
// The level scene's loading panel: "Loading ..." while the level's file is on its way and
// being built, and, when the level cannot start, what went wrong, why, and the way back to
// the menu in place of a wait that would never end.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class UiText;
}  // namespace engine

namespace ui {

/// Sits on the panel's own element, which the rules hide once play runs (their
/// loadingScreen). The loader's loadFailure becomes the headline and its
/// loadFailureReason the line under it; the element takes `refusedSize`, and the Back to
/// menu button and the backdrop show.
class LoadingPanel : public engine::Component {
public:
    LoadingPanel();

    /// Designer-set: the headline ("Loading ..." until then), and what shows only once the
    /// level is refused: the reason line, the Back to menu button and a backdrop under the
    /// panel.
    engine::Handle<engine::UiText> headline;
    engine::Handle<engine::UiText> reason;
    engine::Handle<engine::GameObject> backToMenu;
    engine::Handle<engine::GameObject> backdrop;
    /// The element's size once the level is refused, reference px, centred on its parent.
    engine::Vec2 refusedSize{640.0f, 352.0f};

    /// The Back to menu button's handler "BackToMenu".
    void backToMenuClicked();

protected:
    // In the GUI pass, after the frame step and the routines that find the failure: the
    // frame that finds it shows it, in its trace line too.
    void onGui() override;

private:
    bool refused_ = false;
};

}  // namespace ui
