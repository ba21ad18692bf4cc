#pragma once
// The end of an attempt: the won and failed panels and the retry dialog under them.

namespace engine {
class GameObject;
}  // namespace engine
namespace game {
class GameControler;
}  // namespace game

namespace templates {

/// "MissionCompleted", "MissionFailed" and "RetryDialog" (with its "NextLevel", shown after
/// a win, "Retry" and "Exit" buttons) under `uiRoot`, wired to the rules, which hide them
/// until an attempt ends.
void buildOutcomePanels(engine::GameObject& uiRoot, game::GameControler& rules);

}  // namespace templates
