#pragma once
// The level loader of a level scene. For now only what the game hub reads and calls;
// building the world from the level file and construction mode are added here.

#include "engine/Component.h"
#include "engine/Math.h"

namespace level {

class MapMakerWFC : public engine::Component {
public:
    /// Set once the whole world of the level is built; the hub's gameStarted waits on it.
    bool mapLoaded = false;

    /// Called by the hub's LoadMainMenue before the main menu loads.
    virtual void unloadMap() {}  // filled in with the loader: destroys the objects it built
    /// Called by the hub's mouseMapClicked with `random` false; `position` is the clicked
    /// ground point in world units.
    virtual void mapClicked(engine::Vec3 /*position*/, bool /*random*/) {
        // filled in with construction mode: places a block in the clicked cell
    }
};

}  // namespace level
