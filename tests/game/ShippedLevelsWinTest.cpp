// Every shipped level can be won: its squad, set down in its goal areas with the kills its
// objectives ask for, wins it. A level whose goal areas cannot hold the members its
// objectives need (three members in one cell, say) fails here.

#include <gtest/gtest.h>

#include <string>

#include "FixtureLevel.h"
#include "TestWorld.h"
#include "characters/Player.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/EndGoal.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "game/ObjectiveType.h"
#include "level/MapMakerWFC.h"
#include "templates/GameScenes.h"

namespace {

using testing_support::kDt;

class ShippedLevels : public testing::TestWithParam<int> {};

TEST_P(ShippedLevels, TheSquadInTheGoalWithTheKillsAskedForWinsTheLevel) {
    engine::World world;
    templates::registerGameScenes(world.scenes());
    world.files().setDataFolder(LOWLIGHT_SOURCE_DATA);
    game::InGameManager* hub = game::InGameManager::GetInstance(world);
    hub->loadTrainingLevel(GetParam());
    for (int i = 0; i < 10 && !hub->gameStarted(); ++i) {
        world.runFrame(kDt);
    }
    ASSERT_TRUE(hub->gameStarted());
    testing_support::closeTutorialPage(world);
    world.runFrame(kDt);  // the goal areas register before their first frame
    game::GameControler* rules = hub->gameControler.get();
    ASSERT_NE(rules, nullptr);
    for (const level::Objective& o : hub->mapMakerWFC->mapObjectives) {
        if (o.type == static_cast<int>(game::ObjectiveType::KillAtLeast)) {
            rules->guardsKilled = o.count;
        }
    }
    ASSERT_FALSE(hub->endGoals.empty());
    // Members share out the goal areas; several in one stand side by side in its cell.
    for (size_t i = 0; i < hub->players.size(); ++i) {
        const game::EndGoal& goal = *hub->endGoals[i % hub->endGoals.size()];
        const size_t place = i / hub->endGoals.size();  // among the members of this area
        const float across = (static_cast<float>(place) - 0.5f) * 0.3f;
        hub->players[i]->transform().setPosition(goal.transform().position() +
                                                 engine::Vec3(across, 0.2f, across));
    }
    for (int i = 0; i < 60 && !rules->win; ++i) {
        world.runFrame(kDt);
    }
    EXPECT_TRUE(rules->win) << "level " << GetParam() << ": " << rules->playersInGoal.size()
                            << " in the goal areas";
    EXPECT_TRUE(hub->levelDone);
}

INSTANTIATE_TEST_SUITE_P(Training, ShippedLevels, testing::Range(0, 7),
                         [](const testing::TestParamInfo<int>& param) {
                             return "Level" + std::to_string(param.param);
                         });

}  // namespace
