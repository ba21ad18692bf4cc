#pragma once
// The level select of the main menu: one operation per level button.

#include "engine/Component.h"

namespace ui {

/// Its operations are also UI handlers of the same names ("OnLoadLevel0" … "OnLoadLevel6"),
/// which the menu's level buttons are bound to.
class MainMenoController : public engine::Component {
public:
    MainMenoController();

    void OnLoadLevel0();
    void OnLoadLevel1();
    void OnLoadLevel2();
    void OnLoadLevel3();
    void OnLoadLevel4();
    void OnLoadLevel5();
    void OnLoadLevel6();
};

}  // namespace ui
