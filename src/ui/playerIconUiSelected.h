#pragma once
// An entry of the planning panel's member list (its object is named by the member's index,
// "0" to "4"), and the handlers of the order buttons. Each button is bound to one of the
// methods by its name; while the pointer is over an entry, map taps are held back.

#include <optional>
#include <string_view>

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

    /// The member index a panel entry's name holds ("3" gives 3). A name that is not a
    /// whole number is an error of the scene: it is logged, naming `who`, and gives none.
    static std::optional<int> memberIndexOf(std::string_view entryName, std::string_view who);

protected:
    /// The pointer coming over the entry, or any button in it, holds map taps back until it
    /// leaves the entry.
    void onPointerEnter() override;
    void onPointerExit() override;
};

}  // namespace ui
