#pragma once
// The level's control panel: the rules object with its squad buttons, the current
// member's context buttons (climb, gunpoint orders, laser) and the next-weapon and
// run/walk buttons. Each button's key (1 to 4, E, R, F, T) presses it like a click.

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace templates {

/// The "GameControler" object and its "Panel" under the canvas `uiRoot`.
void buildControlPanel(engine::World& world, engine::GameObject& uiRoot);

}  // namespace templates
