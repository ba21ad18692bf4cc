#pragma once
// The pad's way to choose a member: each press of the key "NextMember" (the pad's left
// trigger) presses the squad button after the current member's, round the squad.

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class UiButton;
}  // namespace engine

namespace ui {

/// Presses the next squad button that shows, after the hub's current member's (from the
/// first when there is none), as a click on it would; the squad buttons show one per
/// member of the squad. Does nothing while the level is paused, as the keys 1 to 4 do not.
class SquadCycle : public engine::Component {
public:
    /// Black's, White's, Blue's and Yellow's buttons. Designer-set.
    std::array<engine::Handle<engine::UiButton>, 4> members;
    std::string key = "NextMember";

protected:
    void onGui() override;
};

}  // namespace ui
