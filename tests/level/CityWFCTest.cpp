// Construction mode: the variant a cell shows from its neighbours, and the click that claims
// a cell, builds its object and refreshes the cells beside it.

// [SECTION] Rules — getWaterBlockType and updatedNeighbor on hand-filled grids
// [SECTION] Click — mapClicked on a loader in a scene without a level

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/CityWFC.h"
#include "level/MapMakerWFC.h"

namespace {

using engine::Vec3;
using level::CityMapConstants;
using level::CityWFC;
using level::MapGrid;
using testing_support::kDt;

// [SECTION] Rules ---------------------------------------------------------------------------

void claim(MapGrid& map, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t code) {
    auto cell = std::make_unique<level::CellData>();
    cell->currentObjCode = code;
    map.put(x, y, z, std::move(cell));
}

TEST(CityWFC, WaterBlockTypeFollowsTheFirstRuleTheFullNeighboursMeet) {
    struct Case {
        const char* full;  // of "WENS": west x-1, east x+1, north z+1, south z-1
        std::int32_t code;
    };
    const Case cases[] = {
        {"ES", CityMapConstants::waterBackRight},  {"N", CityMapConstants::waterBackRight},
        {"NS", CityMapConstants::waterBackRight},  {"WEN", CityMapConstants::waterBackRight},
        {"WENS", CityMapConstants::waterAll},      {"", CityMapConstants::waterNone},
        {"NE", CityMapConstants::waterFrontRight}, {"NW", CityMapConstants::waterFrontLeft},
        {"SW", CityMapConstants::waterBackLeft},
    };
    for (const Case& c : cases) {
        MapGrid map;
        const std::string full = c.full;
        auto has = [&](char side) { return full.find(side) != std::string::npos; };
        // The side that is not full still holds a record: a claimed empty cell.
        claim(map, 9, 0, 10, has('W') ? 0 : CityMapConstants::empty);
        claim(map, 11, 0, 10, has('E') ? 3 : CityMapConstants::empty);
        claim(map, 10, 0, 11, has('N') ? 5 : CityMapConstants::empty);
        claim(map, 10, 0, 9, has('S') ? 0 : CityMapConstants::empty);
        claim(map, 10, 1, 10, 0);  // above: not a horizontal neighbour
        EXPECT_EQ(CityWFC::getWaterBlockType(map, 10, 0, 10), c.code) << "full: " << full;
    }
}

TEST(CityWFC, CellsOutsideTheGridAreNeverFull) {
    MapGrid map;
    claim(map, 1, 0, 0, 0);
    claim(map, 0, 0, 1, 0);
    // West (x = -1) and south (z = -1) lie outside: north and east only.
    EXPECT_EQ(CityWFC::getWaterBlockType(map, 0, 0, 0), CityMapConstants::waterFrontRight);
    EXPECT_FALSE(CityWFC::isCellFull(map, -1, 0, 0));
    EXPECT_FALSE(CityWFC::isCellFull(map, 0, level::GridBounds::maxY, 0));
}

TEST(CityWFC, UpdatedNeighborGivesANewCodeOnlyWhenTheCellHasOneToChange) {
    MapGrid map;
    claim(map, 5, 0, 5, CityMapConstants::empty);  // a claimed empty cell
    claim(map, 7, 0, 5, CityMapConstants::waterNone);
    claim(map, 9, 0, 5, CityMapConstants::waterAll);
    claim(map, 11, 0, 5, 20);  // no rule for it: made waterBackRight
    claim(map, 13, 0, 5, 20);
    claim(map, 13, 0, 6, 0);
    struct Case {
        level::CellIndex cell;
        std::int32_t code;
    };
    const Case cases[] = {
        {{-1, 0, 5}, CityMapConstants::empty},           // outside
        {{3, 0, 5}, CityMapConstants::empty},            // no record
        {{5, 0, 5}, CityMapConstants::empty},            // -1 stays
        {{7, 0, 5}, CityMapConstants::empty},            // alone, already waterNone
        {{9, 0, 5}, CityMapConstants::waterNone},        // alone, was waterAll
        {{11, 0, 5}, CityMapConstants::waterBackRight},  // any other code
        {{13, 0, 5}, CityMapConstants::waterBackRight},  // neighbours ignored for it
        {{13, 0, 6}, CityMapConstants::empty},           // south only: already 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CityWFC::updatedNeighbor(map, c.cell.x, c.cell.y, c.cell.z), c.code)
            << c.cell.x << "," << c.cell.y << "," << c.cell.z;
    }
}

// [SECTION] Click ---------------------------------------------------------------------------

// A loader in a scene whose level was never asked for, with the six variants "water0" to
// "water5"; clicks go through the hub as the click dispatcher sends them.
class ConstructionClick : public testing::Test {
protected:
    void SetUp() override {
        loader = &world.createObject("MapMaker").addComponent<level::MapMakerWFC>();
        for (int code = 0; code < 6; ++code) {
            loader->variantTemplates.emplace_back("water" + std::to_string(code),
                                                  [](engine::GameObject&) {});
        }
        world.runFrame(kDt);
        ASSERT_FALSE(loader->mapLoaded);
    }

    void click(Vec3 point) { game::InGameManager::GetInstance(world)->mouseMapClicked(point); }

    // The name and world position of the object a cell shows, "none" without one.
    std::string shown(std::int32_t x, std::int32_t y, std::int32_t z) const {
        const level::CellData* cell = loader->map.at(x, y, z);
        if (cell == nullptr || !cell->gObj) {
            return "none";
        }
        return cell->gObj->name() + " " + engine::toString(cell->gObj->transform().position());
    }

    engine::LogCapture log;
    engine::World world;
    level::MapMakerWFC* loader = nullptr;
};

TEST_F(ConstructionClick, AClickClaimsTheFiveWideCellUnderThePointAndBuildsItsVariant) {
    click({12.4f, 0.0f, 7.9f});
    EXPECT_TRUE(log.has("========= clicked at ======(12.40, 0.00, 7.90)"));
    EXPECT_TRUE(log.has("2,0,1"));
    const level::CellData* cell = loader->map.at(2, 0, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->currentObjCode, CityMapConstants::waterNone);
    EXPECT_EQ(shown(2, 0, 1), "water5 (10.00, 0.00, 5.00)");
    EXPECT_EQ(cell->gObj->transform().parent(), &loader->transform());
}

TEST_F(ConstructionClick, ABlockBesideAnotherTurnsBothToTheirNewVariants) {
    click({12.4f, 0.0f, 7.9f});
    const engine::Handle<engine::GameObject> first = loader->map.at(2, 0, 1)->gObj;
    click({17.4f, 0.0f, 7.9f});  // cell (3, 0, 1)
    EXPECT_EQ(loader->map.at(3, 0, 1)->currentObjCode, CityMapConstants::waterBackRight);
    EXPECT_EQ(shown(3, 0, 1), "water0 (15.00, 0.00, 5.00)");
    EXPECT_EQ(loader->map.at(2, 0, 1)->currentObjCode, CityMapConstants::waterBackRight);
    EXPECT_EQ(shown(2, 0, 1), "water0 (10.00, 0.00, 5.00)");
    world.runFrame(kDt);
    EXPECT_FALSE(first) << "the first block's old object is gone";
    EXPECT_EQ(loader->transform().childCount(), 2);
}

TEST_F(ConstructionClick, ClaimedCellsAndCellsOutsideTheGridChangeNothing) {
    click({12.4f, 0.0f, 7.9f});
    world.runFrame(kDt);
    const engine::Handle<engine::GameObject> placed = loader->map.at(2, 0, 1)->gObj;
    click({14.9f, 0.7f, 9.9f});  // the same cell again
    for (const Vec3 outside : {Vec3(-5.0f, 0.0f, 3.0f), Vec3(3.0f, 0.0f, -5.0f),
                               Vec3(3.0f, 30.0f, 3.0f), Vec3(2500.0f, 0.0f, 3.0f)}) {
        click(outside);
    }
    EXPECT_TRUE(log.has("-1,0,0"));
    EXPECT_TRUE(log.has("500,0,0"));
    world.runFrame(kDt);
    EXPECT_TRUE(placed);
    EXPECT_EQ(loader->map.at(2, 0, 1)->gObj.get(), placed.get());
    EXPECT_EQ(loader->map.at(2, 0, 1)->currentObjCode, CityMapConstants::waterNone);
    EXPECT_EQ(loader->transform().childCount(), 1);
    // -5 / 5 is -1 and outside, but 3 / 5 truncates to 0: cell 0 reaches to -5.
    EXPECT_EQ(loader->map.at(0, 0, 0), nullptr);
}

TEST_F(ConstructionClick, ARandomClickLeavesAClaimedEmptyCellOrABlock) {
    int empties = 0;
    int blocks = 0;
    for (int i = 0; i < 40; ++i) {
        // Cells two apart along z, so no block is a neighbour of another.
        loader->mapClicked({2.0f, 0.0f, 10.0f * static_cast<float>(i) + 2.0f}, true);
        const level::CellData* cell = loader->map.at(0, 0, 2 * i);
        ASSERT_NE(cell, nullptr);
        if (cell->currentObjCode == CityMapConstants::empty) {
            EXPECT_FALSE(cell->gObj);
            ++empties;
        } else {
            EXPECT_EQ(cell->currentObjCode, CityMapConstants::waterNone);
            EXPECT_TRUE(cell->gObj);
            ++blocks;
        }
    }
    EXPECT_GT(empties, 0);
    EXPECT_GT(blocks, 0);
}

}  // namespace
