// Construction never builds a block over a squad member: a click on a cell that his body
// (a capsule 0.3 in radius and 1.8 high, the planning member's) reaches into is refused, at
// the edges of the cell to the hundredth of a unit.

#include <gtest/gtest.h>

#include <vector>

#include "engine/CharacterController.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapLoader.h"
#include "level/MapMakerWFC.h"
#include "orders/PlanningMember.h"

namespace {

using engine::Vec3;

// Notes the clicks the hub lets through instead of building.
class ClickNotingLoader : public level::MapMakerWFC {
public:
    std::vector<Vec3> clicks;
    void mapClicked(Vec3 position, bool /*random*/) override { clicks.push_back(position); }
};

class BuildOverMember : public testing::Test {
protected:
    void SetUp() override {
        loader = &world.createObject("MapMaker").addComponent<ClickNotingLoader>();
        squad = &world.createObject("MapLoader").addComponent<level::MapLoader>();
        member = &testing_support::planningMember(world, {0, 0, 0});
        auto& body = member->gameObject().addComponent<engine::CharacterController>();
        body.setRadius(0.3f);
        body.setHeight(1.8f);
        body.setCenter({0.0f, 0.9f, 0.0f});
        // No frame runs, so neither loader starts: the squad loader never makes a squad of
        // its own, and the level loader is named to the hub here.
        squad->players = {nullptr, member};
        hub().mapMakerWFC = loader;
    }
    game::InGameManager& hub() { return *game::InGameManager::GetInstance(world); }

    engine::LogCapture log;
    engine::World world;
    ClickNotingLoader* loader = nullptr;
    level::MapLoader* squad = nullptr;
    orders::Humain* member = nullptr;
};

// Every click lands in the middle of cell (1, 0, 1), which spans x and z 5 to 10, y 0 to 1.
TEST_F(BuildOverMember, ACellTheMembersBodyReachesIntoIsRefused) {
    const Vec3 click{7.5f, 0.0f, 7.5f};
    struct Case {
        const char* where;
        Vec3 feet;
        bool built;
    };
    const Case cases[] = {
        {"in the middle", {7.5f, 0.0f, 7.5f}, false},
        {"west, 0.29 off the cell's side", {4.71f, 0.0f, 7.5f}, false},
        {"west, 0.31 off the cell's side", {4.69f, 0.0f, 7.5f}, true},
        {"east, 0.29 off the cell's side", {10.29f, 0.0f, 7.5f}, false},
        {"east, 0.31 off the cell's side", {10.31f, 0.0f, 7.5f}, true},
        {"by the south-west corner, 0.28 off it", {4.8f, 0.0f, 4.8f}, false},
        {"by the south-west corner, 0.35 off it", {4.75f, 0.0f, 4.75f}, true},
        {"on top of the cell's height", {7.5f, 1.0f, 7.5f}, true},
        {"just below the top of the cell", {7.5f, 0.99f, 7.5f}, false},
        {"head just under the cell", {7.5f, -1.8f, 7.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        member->transform().setPosition(c.feet);
        loader->clicks.clear();
        log.clear();
        hub().mouseMapClicked(click);
        EXPECT_EQ(loader->clicks.size(), c.built ? 1u : 0u);
        if (!c.built) {
            EXPECT_TRUE(log.has("Block not built in cell 1,0,1: member 1 stands there"));
        }
    }
}

}  // namespace
