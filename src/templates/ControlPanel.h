#pragma once
// The level's control panel: the rules object with its sounds, the squad buttons with the
// current member's name and health, his context buttons, and the next-weapon, run/walk
// and make-noise buttons.
// Each button's key (1 to 4, E, R, F, T, G) presses it like a click; the buttons show
// their keys while the keyboard is in use.

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace game {
class GameControler;
}  // namespace game

namespace templates {

/// The "GameControler" object and its "Panel" under the canvas `uiRoot`; returns the rules
/// for the screen's other parts to wire.
game::GameControler& buildControlPanel(engine::World& world, engine::GameObject& uiRoot);

}  // namespace templates
