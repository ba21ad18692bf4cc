#pragma once
// The level screen's panels by their UI paths, for the layout tests.

#include <string>
#include <vector>

namespace testing_support {

/// Everything of the level screen that can stand over the play while a level runs: the
/// climb group beside one of the lower context groups (switch, gunpoint and laser take
/// turns there), the tip, the alert countdown, the objectives' border and, upright, the HUD
/// tab. The tutorial page, a dialog the player closes, is not among them.
inline const std::vector<std::string>& hudPanelPaths() {
    static const std::vector<std::string> paths{
        "Level/Title",
        "Level/Pause",
        "Level/Panel/Squad",
        "Level/Objectives/Border",
        "Level/Tip",
        "Level/AlertCountdown",
        "Level/MiniMapFrame",
        "Level/CameraPanel",
        "Level/Weapon",
        "Level/Joystick",
        "Level/A",
        "Level/B",
        "Level/Panel/MakeNoise",
        "Level/Panel/NextWeapon",
        "Level/Panel/RunWalk",
        "Level/DangerView",
        "Level/Panel/ClimbGroup",
        "Level/Panel/SwitchGroup",
        "Level/Panel/GunPointGroup",
        "Level/Panel/LaserGroup",
        "Level/HudTab",
    };
    return paths;
}

}  // namespace testing_support
