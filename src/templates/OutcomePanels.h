#pragma once
// The end of an attempt: the won and failed panels and the retry dialog under them.

namespace engine {
class GameObject;
}  // namespace engine
namespace game {
class GameControler;
}  // namespace game

namespace templates {

/// "MissionCompleted" (with its "NextLevel" button), "MissionFailed" and "RetryDialog" (with
/// its "Retry" and "Exit" buttons) under `uiRoot`, wired to the rules, which hide them until
/// an attempt ends.
void buildOutcomePanels(engine::GameObject& uiRoot, game::GameControler& rules);

}  // namespace templates
