#pragma once
// The Go/Stop button of a planning panel entry: starts or pauses the execution of that
// member's orders. Its parent is the entry, named by the member's index.

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class UiButton;
}  // namespace engine

namespace ui {

class goStopActions : public engine::Component {
public:
    /// Registers goStopClicked and the two pointer handlers as UI handlers by their names.
    goStopActions();

    /// True while the member executes: the button then offers "Stop".
    bool goStopActionsSatus = false;
    /// The button whose colour is the image and whose label is the text, taken from the
    /// object before the first frame.
    engine::Handle<engine::UiButton> img;
    engine::Handle<engine::UiButton> text;

    /// Toggles the status, recolours and relabels the button ("Stop" on red, "Go" on
    /// green), then the hub's playerExceuteUIActionToggled(index, status).
    void goStopClicked();
    void pointerEnteredPlayerUiListSelected();
    void pointerExitedPlayerUiListSelected();

protected:
    void start() override;
    void onPointerEnter() override;
    void onPointerExit() override;
};

}  // namespace ui
