#pragma once
// The squad-list loader of the planning scene: makes the order-taking squad members that
// the game hub selects by index.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "orders/Humain.h"

namespace level {

class MapLoader : public engine::Component {
public:
    /// One per squad member, in squad order; the hub's playerSelected(index) and
    /// playerExceuteUIActionToggled index it. Filled in with the squad list it builds.
    std::vector<engine::Handle<orders::Humain>> players;
};

}  // namespace level
