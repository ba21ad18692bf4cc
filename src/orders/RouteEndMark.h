#pragma once
// On a planned walk's waypoint handle: the end of the route as the player reads it. While
// the walk has a route (or is still waiting for one) the handle shows its usual look; once
// the route service says there is no way there, it shows a red mark with "No route" over
// it, so a walk that cannot be walked is seen before anyone presses Walk or Go.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace orders {

class RouteEndMark : public engine::Component {
public:
    RouteEndMark() { skipFrameHooks(); }

    /// The handle's usual look and its no-route look (children of the handle); designer-set.
    /// Exactly one of them is active.
    engine::Handle<engine::GameObject> reachable;
    engine::Handle<engine::GameObject> unreachable;

    /// Shows the no-route look when `none` is true, the usual one otherwise.
    void showNoRoute(bool none);
    bool showsNoRoute() const { return showingNoRoute_; }

private:
    bool showingNoRoute_ = false;
};

}  // namespace orders
