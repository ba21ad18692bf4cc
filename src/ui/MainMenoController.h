#pragma once
// The level select of the main menu: one operation per level button, and the mark on the
// button of each level the player has won.

#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/TrainingLevels.h"

namespace ui {

/// Its operations are also UI handlers of the same names ("OnLoadLevel0" … "OnLoadLevel6"),
/// which the menu's level buttons are bound to.
class MainMenoController : public engine::Component {
public:
    MainMenoController();

    /// Designer-set: the "Won" mark of each level button, in level order, shown exactly
    /// while the player's settings count that level among the levels won.
    std::array<engine::Handle<engine::GameObject>, game::kTrainingLevelCount> wonMarks;

    void OnLoadLevel0();
    void OnLoadLevel1();
    void OnLoadLevel2();
    void OnLoadLevel3();
    void OnLoadLevel4();
    void OnLoadLevel5();
    void OnLoadLevel6();

protected:
    /// The marks follow the settings as they stand: read from the player's file at the
    /// start, and joined by every level won since.
    void onGui() override;
};

}  // namespace ui
