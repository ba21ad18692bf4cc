#pragma once
// The level select of the main menu: one operation per level button.

#include "engine/Component.h"

namespace ui {

class MainMenoController : public engine::Component {
public:
    void OnLoadLevel0();
    void OnLoadLevel1();
    void OnLoadLevel2();
    void OnLoadLevel3();
    void OnLoadLevel4();
    void OnLoadLevel5();
    void OnLoadLevel6();
};

}  // namespace ui
