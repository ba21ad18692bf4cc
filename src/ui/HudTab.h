#pragma once
// The HUD's tab on an upright window: the panels that do not fit beside the play there
// fold away behind one button, which opens and closes them.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class UiButton;
}  // namespace engine

namespace ui {

/// Sits on an object of its own that stays active. On a window taller than wide the tab
/// button shows and the folded panels show only while it is open; on any other window the
/// tab hides and the panels show as they are laid out. Starts closed, and stays as the
/// player left it while the window turns.
class HudTab : public engine::Component {
public:
    HudTab();

    /// Designer-set: the tab's button (bound to the handler "toggle") and the panels it
    /// folds, each a UI element nothing else shows or hides.
    engine::Handle<engine::UiButton> tab;
    std::vector<engine::Handle<engine::GameObject>> folded;
    /// The tab's label while closed and while open.
    std::string openLabel = "Objectives";
    std::string closeLabel = "Hide";

    /// Opens the folded panels, or closes them again.
    void toggle() { open_ = !open_; }
    bool isOpen() const { return open_; }

protected:
    void update() override;

private:
    bool open_ = false;
};

}  // namespace ui
