#pragma once
// The end of an attempt: the won and failed panels and the retry dialog under them.

namespace engine {
class GameObject;
}  // namespace engine
namespace game {
class GameControler;
}  // namespace game

namespace templates {

/// "MissionCompleted", "MissionFailed" (with the "Cause" line of the last death) and
/// "RetryDialog" (with its "NextLevel" button, shown after a win, its "Retry" and "Exit"
/// buttons, and the "Failure" card with its line and "PlayOn" button for an objective that
/// failed while the level runs) under `uiRoot`, wired to the rules, which hide them until an
/// attempt ends or an objective fails.
void buildOutcomePanels(engine::GameObject& uiRoot, game::GameControler& rules);

}  // namespace templates
