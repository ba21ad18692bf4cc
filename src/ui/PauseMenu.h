#pragma once
// Pausing a level: Escape, P or the game pad's Start stops the level's time under a pause
// panel with Resume, Retry and Back to menu; the same keys resume.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace ui {

/// While paused the world runs no frame step, fixed step or routine, only the GUI pass,
/// so nothing of the level moves and no timer runs on. The level cannot be paused before
/// it has started, nor once it is won; a failed level can be.
class PauseMenu : public engine::Component {
public:
    PauseMenu();

    /// The pause panel, shown exactly while paused. Designer-set.
    engine::Handle<engine::GameObject> pausePanel;

    bool paused() const;
    void pause();
    /// Also the Resume button's handler "Resume".
    void resume();
    /// The Retry button's handler "Retry": resumes and asks the rules for a retry.
    void retry();
    /// The Back to menu button's handler "BackToMenu": resumes and leaves for the menu.
    void backToMenu();

protected:
    void onGui() override;
    void onDestroy() override;
};

}  // namespace ui
