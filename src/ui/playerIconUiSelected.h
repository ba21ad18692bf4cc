#pragma once
// An entry of the planning panel's member list (its object is named by the member's index,
// "0" to "4"), and the handlers of the order buttons. Each button is bound to one of the
// methods by its name; while the pointer is over an entry, map taps are held back.

#include "engine/Component.h"

namespace ui {

class playerIconUiSelected : public engine::Component {
public:
    /// Registers every method below as a UI handler under its own name.
    playerIconUiSelected();

    /// The hub's playerSelected(index), the index parsed from this object's name.
    void playerUiListSelected();
    /// Logs "playerUiWalkActionSelected ", then the hub's walkAction().
    void playerUiWalkActionSelected();
    void playerUiCrouchActionSelected();  ///< the hub's CrouchAction()
    void playerUiStandActionSelected();   ///< the hub's standAction()
    void playerUiLookActionSelected();    ///< the hub's LookAction()
    void playerUiStopActionSelected();    ///< the hub's StopAction()
    void playerUiUnLookActionSelected();  ///< the hub's StopAction()
    void playerUiKickActionSelected();    ///< nothing
    /// The hub's UI_AboutToInteract = true / false.
    void pointerEnteredPlayerUiListSelected();
    void pointerExitedPlayerUiListSelected();

protected:
    void onPointerEnter() override;
    void onPointerExit() override;
};

}  // namespace ui
