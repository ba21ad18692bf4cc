// The planning scene's squad-list loader: the built-in record, the six members and where
// they stand, a field of view on each member's eyes, the five list entries, and the hub's
// references to the loader and to the selected member.

#include "level/MapLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "mechanisms/FieldOfView.h"
#include "orders/Humain.h"
#include "templates/PlanningTemplates.h"

namespace {

using engine::Vec3;
using level::MapLoader;
using testing_support::kDt;

// An absolute bound, shared by positions and by angles in degrees. Near 272 neighbouring floats
// lie about 3e-5 apart, so it leaves room for only some three rounding steps there.
constexpr float kTolerance = 1e-4f;

// Compares axis by axis with non-fatal checks, so one failure still reports the other axes. The
// failure is reported at these lines, so callers in a loop rely on SCOPED_TRACE to tell which
// index it was.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

TEST(MapLoaderRecord, TheBuiltInTextFillsEveryField) {
    const level::Map map = MapLoader::parseMap(MapLoader::kBuiltInMap);
    EXPECT_EQ(map.Version, 1);
    EXPECT_EQ(map.GameMode, 1);
    EXPECT_EQ(map.Players, 6);
    EXPECT_EQ(map.weapons.m16, 2);
    EXPECT_EQ(map.weapons.pistol, 1);
    EXPECT_EQ(map.weapons.shotGun, 0);
    EXPECT_EQ(map.weapons.mp5, 0);
    // Text cut off after a key must still give a record, with Players at 0.
    EXPECT_EQ(MapLoader::parseMap("{\"Players\":").Players, 0);
    // A value of the wrong type does not spoil its neighbours: "six" is no number, yet Version is
    // still read as 3.
    EXPECT_EQ(MapLoader::parseMap(R"({"Players":"six","Version":3})").Version, 3);
}

class MapLoaderTest : public ::testing::Test {
protected:
    MapLoaderTest() {
        engine::GameObject& canvas = world.createObject("Canvas");
        canvas.addComponent<engine::UiCanvas>();
        holder = &world.createObject("PlayerList", &canvas.transform());
        engine::GameObject& o = world.createObject("MapLoader");
        // The object stays inactive while the loader is added and its fields are filled, so that
        // by the time it is switched on the holder and templates are in place.
        o.setActive(false);
        loader = &o.addComponent<MapLoader>();
        loader->uiPlayerListHolder = holder;
        loader->uiPlayerListTemplate = templates::planningListEntryTemplate();
        loader->fieldOfViewTemplate = templates::fieldOfViewTemplate();
        // A single member template serves all six members.
        loader->playersTemplates = {templates::planningMemberTemplate()};
        o.setActive(true);
    }

    game::InGameManager& hub() { return *game::InGameManager::GetInstance(world); }

    engine::World world;
    engine::GameObject* holder = nullptr;
    MapLoader* loader = nullptr;
};

TEST_F(MapLoaderTest, BuildsTheSquadItsViewsAndTheListThenSelectsTheFirst) {
    // Checked before any frame has run: the loader is known to the hub as soon as the fixture is
    // built.
    EXPECT_EQ(hub().m_MapLoader.get(), loader);
    world.runFrame(kDt);

    // Fatal checks, because the loop below indexes both lists up to 5.
    ASSERT_EQ(loader->players.size(), 6u);
    ASSERT_EQ(loader->fieldOfViews.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const orders::Humain* member = loader->players[static_cast<size_t>(i)].get();
        ASSERT_NE(member, nullptr);
        const engine::Transform& place = member->transform();
        // Only members 1 and 2 have a place and yaw of their own; 0, 3, 4 and 5 share one point,
        // and their yaw is left unchecked.
        if (i == 1) {
            expectNear(place.position(), {57.1f, 0.0f, 52.1f});
            EXPECT_NEAR(place.eulerAngles().y, 272.0f, kTolerance);
        } else if (i == 2) {
            expectNear(place.position(), {55.0f, 0.0f, 50.0f});
            EXPECT_NEAR(place.eulerAngles().y, 7.27f, kTolerance);
        } else {
            expectNear(place.position(), {50.0f, 0.0f, 50.0f});
        }
        const engine::GameObject* view = loader->fieldOfViews[static_cast<size_t>(i)].get();
        ASSERT_NE(view, nullptr);
        const auto* fan = view->getComponent<mechanisms::FieldOfView>();
        ASSERT_NE(fan, nullptr);
        // The view must follow this member's own eyes, so a view tied to another member fails here
        // even though all the views exist.
        EXPECT_EQ(fan->playerToFollowViewPoint.get(), &place.find("viewPoint")->gameObject());
        const auto* shown = view->getComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(shown, nullptr);
        // What is drawn must be the mesh the fan holds, not a separate one.
        EXPECT_EQ(shown->mesh, fan->mesh);
    }

    // One entry fewer than there are members: entries 0 to 4 leave member 5 without one.
    ASSERT_EQ(holder->transform().childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const engine::GameObject& entry = holder->transform().getChild(i)->gameObject();
        // The name is the member's index, which the lookup of "3" below depends on.
        EXPECT_EQ(entry.name(), std::to_string(i));
        EXPECT_TRUE(entry.activeInHierarchy());
        expectNear(entry.transform().localScale(), Vec3(1.0f));
        EXPECT_EQ(entry.getComponent<engine::UiButton>()->label, std::to_string(i));
    }
    // Nothing has been pressed yet, so this selection comes from the loading itself.
    EXPECT_EQ(hub().m_currentHumain, loader->players[0]);

    // An entry selects its own member for planning.
    holder->transform().find("3")->gameObject().getComponent<engine::UiButton>()->press();
    // Member 0 was selected before, so this holds only if the press changed the selection.
    EXPECT_EQ(hub().m_currentHumain, loader->players[3]);
}

}  // namespace
