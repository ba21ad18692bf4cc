#pragma once
// On a panel laid over the map: while the pointer is over the panel, map taps are held
// back (the hub's UI_AboutToInteract), so a tap on its frame or between its buttons never
// builds or plans under it.

#include "engine/Component.h"

namespace ui {

class HoldMapTaps : public engine::Component {
protected:
    void onPointerEnter() override;
    void onPointerExit() override;
};

}  // namespace ui
