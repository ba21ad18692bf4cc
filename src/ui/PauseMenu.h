#pragma once
// Pausing a level: Escape, P or the game pad's Start stops the level's time under a pause
// panel with Resume, Retry and Back to menu; the same keys resume.

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace ui {

/// While paused the world runs no frame step, fixed step or routine, only the GUI pass,
/// so nothing of the level moves and no timer runs on; every sound that was playing holds
/// where it is until the level resumes (game::LevelHold). The level cannot be paused before
/// it has started, nor once it is won; a failed level can be. A tutorial page holds the
/// level too: paused over it, the panel comes up over the page, and resuming goes back to
/// the page, the level still held until the page is closed.
///
/// The keys are read in the GUI pass, so the component must sit on an object that stays
/// active while paused, not under its own pause panel.
class PauseMenu : public engine::Component {
public:
    PauseMenu();

    /// The pause panel, shown exactly while paused. Designer-set.
    engine::Handle<engine::GameObject> pausePanel;

    /// The player's pause: the panel is up. A level held only by its tutorial page is not.
    bool paused() const;
    /// Also the handler "Pause" of an on-screen pause button. Does nothing when the level
    /// cannot be paused now or already is.
    void pause();
    /// Also the Resume button's handler "Resume". Does nothing unless paused.
    void resume();
    /// The Retry button's handler "Retry": resumes and asks the rules for a retry.
    void retry();
    /// The Back to menu button's handler "BackToMenu": resumes and leaves for the menu.
    void backToMenu();

protected:
    void onGui() override;
    void onDestroy() override;

private:
    // The frame of the last pause or resume. A key is taken once a frame: a panel button
    // whose shortcut is Escape has already resumed by the time onGui reads the key.
    std::int64_t changedFrame_ = -1;
};

}  // namespace ui
