// Two games in one process, each in its own world: a level's components reach the hub and
// the route queue of the world they live in, whichever world was made last or stepped
// last, so neither game sees the other's squad, guards or orders.

#include <gtest/gtest.h>

#include "FixtureLevel.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "characters/Player.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "guards/PathCalculator.h"
#include "level/MapMakerWFC.h"

namespace {

using game::InGameManager;
using testing_support::kDt;

// Every live entry of a hub's registry lives in `world`; the count of entries.
template <class Registry>
int entriesIn(const Registry& registry, const engine::World& world) {
    int count = 0;
    for (const auto& entry : registry) {
        EXPECT_TRUE(entry) << "a registered object is gone";
        if (entry) {
            EXPECT_EQ(&entry->world(), &world) << entry->gameObject().name();
            ++count;
        }
    }
    return count;
}

class SideBySideWorlds : public testing::Test {
protected:
    // Both levels are asked for before either is stepped, so the second world is the one
    // made last while both build.
    void SetUp() override {
        testing_support::loadFixtureLevel(squadWorld, squadData, "squad");
        testing_support::loadFixtureLevel(guardWorld, guardData, "guard-kick");
        for (int i = 0; i < 60 && !(squadHub().gameStarted() && guardHub().gameStarted()); ++i) {
            squadWorld.runFrame(kDt);
            guardWorld.runFrame(kDt);
        }
        ASSERT_TRUE(squadHub().gameStarted());
        ASSERT_TRUE(guardHub().gameStarted());
        testing_support::closeTutorialPage(squadWorld);
        testing_support::closeTutorialPage(guardWorld);
        // The members drop onto their floors and the panels show the squad buttons.
        for (int i = 0; i < 60; ++i) {
            squadWorld.runFrame(kDt);
            guardWorld.runFrame(kDt);
        }
    }

    InGameManager& squadHub() { return *InGameManager::GetInstance(squadWorld); }
    InGameManager& guardHub() { return *InGameManager::GetInstance(guardWorld); }

    testing_support::TempDir squadData{"squad"};
    testing_support::TempDir guardData{"guards"};
    engine::World squadWorld;
    engine::World guardWorld;
};

TEST_F(SideBySideWorlds, EachHubHoldsOnlyItsOwnLevel) {
    EXPECT_NE(&squadHub(), &guardHub());
    EXPECT_EQ(entriesIn(squadHub().allPlayer(), squadWorld), 2);
    EXPECT_EQ(entriesIn(squadHub().allEvilGard(), squadWorld), 0);
    EXPECT_EQ(entriesIn(guardHub().allPlayer(), guardWorld), 1);
    EXPECT_EQ(entriesIn(guardHub().allEvilGard(), guardWorld), 1);
    ASSERT_TRUE(squadHub().mapMakerWFC);
    ASSERT_TRUE(guardHub().mapMakerWFC);
    EXPECT_EQ(&squadHub().mapMakerWFC->world(), &squadWorld);
    EXPECT_EQ(&guardHub().mapMakerWFC->world(), &guardWorld);
    EXPECT_TRUE(squadHub().guardPathsFromMap.empty()) << "the other level's patrol paths leaked";
    EXPECT_FALSE(guardHub().guardPathsFromMap.empty());

    guards::PathCalculator* squadQueue = guards::PathCalculator::GetInstance(squadWorld);
    guards::PathCalculator* guardQueue = guards::PathCalculator::GetInstance(guardWorld);
    ASSERT_NE(squadQueue, nullptr);
    ASSERT_NE(guardQueue, nullptr);
    EXPECT_EQ(&squadQueue->world(), &squadWorld);
    EXPECT_EQ(&guardQueue->world(), &guardWorld);

    // Each level's trace line is written from its own hub.
    const nlohmann::ordered_json squad = testing_support::traceLine(squadWorld);
    const nlohmann::ordered_json guard = testing_support::traceLine(guardWorld);
    EXPECT_EQ(squad["players"].size(), 2u);
    EXPECT_EQ(squad["guards"].size(), 0u);
    EXPECT_EQ(guard["players"].size(), 1u);
    EXPECT_EQ(guard["guards"].size(), 1u);
}

TEST_F(SideBySideWorlds, AnOrderInOneWorldChangesOnlyThatWorldsHub) {
    ASSERT_EQ(squadHub().currentPlayerIndex, 0);
    ASSERT_EQ(guardHub().currentPlayerIndex, 0);
    // Key 2 presses the squad panel's White button, whose handler asks the hub for the
    // second member: the squad level has him, the guard level does not.
    testing_support::frameWithInput(squadWorld, [](engine::Input& in) { in.setKey("2", true); });
    guardWorld.runFrame(kDt);
    testing_support::frameWithInput(squadWorld, [](engine::Input& in) { in.setKey("2", false); });
    EXPECT_EQ(squadHub().currentPlayerIndex, 1);
    EXPECT_EQ(guardHub().currentPlayerIndex, 0);

    // The guard level's alert is raised through its own rules, and stays there.
    guardHub().raiseAlert();
    squadWorld.runFrame(kDt);
    guardWorld.runFrame(kDt);
    EXPECT_TRUE(guardHub().alertActive());
    EXPECT_FALSE(squadHub().alertActive());
}

TEST(HubOfAComponent, IsTheHubOfTheWorldItLivesIn) {
    engine::World first;
    engine::World second;  // made last
    auto& inFirst = first.createObject("Black").addComponent<characters::Player>();
    auto& inSecond = second.createObject("Black").addComponent<characters::Player>();
    EXPECT_EQ(&game::hub(inFirst), InGameManager::GetInstance(first));
    EXPECT_EQ(&game::hub(inSecond), InGameManager::GetInstance(second));
    EXPECT_NE(&game::hub(inFirst), &game::hub(inSecond));
}

}  // namespace
