#pragma once
// Records of the planning display.

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace orders {

struct DataStruct {
    /// A planned waypoint as the planning display keeps it; no order reads it.
    struct WayPointInfo {
        int PrevIndex = 0;
        int NextIndex = 0;
        float WaitTime = 0.0f;  // seconds
        bool OnCommand = false;
        /// The waypoint's on-screen handle.
        engine::Handle<engine::GameObject> handle;
    };
};

}  // namespace orders
