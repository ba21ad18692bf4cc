#pragma once
// The current member's context buttons, one group per situation: a block to climb, a
// guard held at gunpoint, a laser panel, a platform switch. The rules show a group while
// its situation lasts.

namespace engine {
class GameObject;
}  // namespace engine
namespace game {
class GameControler;
}  // namespace game

namespace templates {

/// "ClimbGroup", "GunPointGroup", "LaserGroup" and "SwitchGroup" under the panel `root`,
/// each holding a frame, a title and the row "Buttons"; the rules find each group as the
/// grandparent of one of its buttons.
void buildContextGroups(engine::GameObject& root, game::GameControler& rules);

}  // namespace templates
