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

    /// True while the member executes: the button then offers "Stop". A stop order ending
    /// the execution leaves it as it is, so the next press only turns it back to "Go".
    bool goStopActionsSatus = false;
    /// The button whose colour is the image and whose label is the text, taken from the
    /// object before the first frame.
    engine::Handle<engine::UiButton> img;
    engine::Handle<engine::UiButton> text;

    /// Toggles the status, recolours and relabels the button ("Stop" on red, "Go" on
    /// green), then the hub's playerExceuteUIActionToggled(index, status), the index parsed
    /// from the parent's name. Without a parent, or with a name that is not an index, the
    /// button changes but no member does (logged).
    void goStopClicked();
    /// The hub's UI_AboutToInteract = true / false.
    void pointerEnteredPlayerUiListSelected();
    void pointerExitedPlayerUiListSelected();

protected:
    void start() override;
    /// The pointer over the button holds map taps back. Leaving it for the rest of an entry
    /// (a playerIconUiSelected above it that still has the pointer) keeps them held.
    void onPointerEnter() override;
    void onPointerExit() override;

private:
    bool enclosingEntryHoldsPointer() const;
};

}  // namespace ui
