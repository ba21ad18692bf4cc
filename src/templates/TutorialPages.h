#pragma once
// The training levels' first words: one page per training level, closed by its button.

namespace engine {
class GameObject;
}  // namespace engine
namespace game {
class GameControler;
}  // namespace game

namespace templates {

/// "Tutorial" under `uiRoot`, a shade over the whole screen, with the pages "Level0" …
/// "Level6", in level order, each with its "Close" button; the rules show the page of the
/// training level being played, and the shade with it.
void buildTutorialPages(engine::GameObject& uiRoot, game::GameControler& rules);

}  // namespace templates
