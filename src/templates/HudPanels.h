#pragma once
// The level screen's read-outs: the weapon and ammunition panel, the objectives, the tip
// box, the alert countdown and the red alert overlay. The health bar sits in the squad
// row, beside the current member's name (ControlPanel).

namespace engine {
class GameObject;
class UiImage;
}  // namespace engine
namespace game {
class GameControler;
}  // namespace game

namespace templates {

/// The full-screen "AlertOverlay" under `uiRoot`: built before the controls so that it lies
/// under them, and it lets the pointer through to them and to the map.
engine::UiImage& buildAlertOverlay(engine::GameObject& uiRoot);

/// "Weapon", "Objectives", "Tip", "AlertCountdown" and the "Status" line under `uiRoot`;
/// the rules get the countdown and the status line.
void buildHudPanels(engine::GameObject& uiRoot, game::GameControler& rules);

}  // namespace templates
