#pragma once
// The prototype's switch between building and planning. Map taps build blocks while the
// hub's constructionMode is on and give orders while it is off; nothing else turns it off.
// It readies the routes of planning each time planning begins; its panel holds map taps
// back with a HoldMapTaps of its own.

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine
namespace nav {
class NavGraph;
}  // namespace nav

namespace ui {

class ConstructionModeToggle : public engine::Component {
public:
    static constexpr const char* kBuildLabel = "Mode: Build";
    static constexpr const char* kPlanLabel = "Mode: Plan";
    static constexpr const char* kBuildHelp = "Build: tap the ground to place a block";
    static constexpr const char* kPlanHelp =
        "Plan: tap a member to select it, tap the ground to plan a walk; Walk queues it, Go "
        "runs the list";

    /// Registers toggleConstructionMode as a UI handler under its own name.
    ConstructionModeToggle();

    /// The toggle, labelled with the mode taps are in; designer-set.
    engine::Handle<engine::UiButton> button;
    /// Says what a tap does in the current mode; designer-set, may be none.
    engine::Handle<engine::UiText> help;
    /// Scanned again each time planning begins, so routes go round what was built since.
    engine::Handle<nav::NavGraph> routeGraph;

    /// Flips the hub's constructionMode and shows the new mode.
    void toggleConstructionMode();

protected:
    void start() override;

private:
    void showMode();
    void scanRoutes();
};

}  // namespace ui
