#pragma once
// A developer's view of path-finding: F3 shows the navigation mesh over the level and the
// last few routes (green; a failed request as a red line from start to destination).
// While it shows, a click on the ground asks for a route there from `routeStart`. It
// draws through scene objects of its own and changes nothing the game reads.

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Object.h"
#include "nav/PathRequester.h"

namespace nav {

class NavDebugView : public engine::Component {
public:
    /// Whose graph and routes are shown (designer-set).
    engine::Handle<PathRequester> requester;
    bool visible = false;
    /// Where a route asked for by a click starts; no route is asked for while it is unset
    /// or returns false.
    std::function<bool(engine::Vec3*)> routeStart;
    /// The layers a click can land on.
    engine::LayerMask clickLayers = engine::Layers::mask({"Block", "Walkable"});

    /// Shows or hides the view (what F3 does).
    void toggle();

protected:
    void update() override;

private:
    void refreshMesh(const NavGraph& graph);
    void refreshRoutes(const PathRequester& source);
    void routeToClick();

    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::GameObject> routes_;
    std::uint64_t shownScan_ = 0;
    std::uint64_t shownRoutes_ = 0;
};

}  // namespace nav
