// The level loader on small level texts: what it builds, where, and what it refuses.

#include <gtest/gtest.h>

#include "TempDir.h"
#include "TestWorld.h"
#include "characters/Player.h"
#include "characters/WeaponPickup.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "level/MapMakerWFC.h"
#include "templates/FacePieces.h"
#include "templates/LevelTemplates.h"

namespace {

using game::InGameManager;
using testing_support::kDt;

class Loader : public testing::Test {
protected:
    void SetUp() override {
        InGameManager::resetForTests();
        world.files().setDataFolder(dir.path());
    }
    void TearDown() override { InGameManager::resetForTests(); }

    // Loads `text` as training level 3 and runs frames until it is built (or 10 frames).
    level::MapMakerWFC& load(const std::string& text, bool requested = true) {
        engine::Files::writeText(dir.path() / "training3.txt", text);
        InGameManager* hub = InGameManager::GetInstance();
        hub->isTrainingLevel = true;
        hub->trainingLevelIndex = 3;
        auto& loader = world.createObject("MapMaker").addComponent<level::MapMakerWFC>();
        loader.loadGenerated = requested;
        loader.staticMapContainer = engine::Handle<engine::GameObject>(&world.createObject("staticMapContainer"));
        const level::BlockFaceTemplates pieces = templates::blockFaceTemplates();
        loader.OneSide = {pieces.OneSide};
        loader.TwoSideOposite = {pieces.TwoSideOposite};
        loader.TwoSideCorner = {pieces.TwoSideCorner};
        loader.ThreeSides = {pieces.ThreeSides};
        loader.FourSides = {pieces.FourSides};
        loader.NoSides = {pieces.NoSides};
        loader.Ramps = {templates::rampTemplate()};
        for (int i = 0; i < 4; ++i) {
            loader.playerModels.push_back(templates::squadMemberTemplate(i));
        }
        loader.guardModel = templates::guardTemplate();
        loader.playerStartPositionEffect = templates::startMarkerTemplate();
        loader.endGoalContainer = templates::goalAreaTemplate();
        loader.cameraContainer = templates::securityCameraTemplate();
        loader.grenadeContainer = templates::grenadePickupTemplate();
        loader.KnifeContainer = templates::knifePickupTemplate();
        for (int i = 0; i < 10 && !loader.mapLoaded; ++i) {
            world.runFrame(kDt);
        }
        return loader;
    }

    testing_support::TempDir dir{"loader"};
    engine::LogCapture log;
    engine::World world;
};

TEST_F(Loader, BuildsTheLevelAndStartsTheGame) {
    const std::string text = R"({"staticBLocks": [[10,0,10],[11,0,10],[12,0,10]],
        "staticRamps": [[13,0,10,90]],
        "players": [[10,1,10],[11,1,10],[12,1,10],[10,1,11],[11,1,11],[12,1,11]],
        "guards": [[2.5,0,3,90,3],[4,1,4,0,0.9],[5,1,5,0,5]],
        "guardsPathIds": ["a","b"],
        "mapGuardPaths": [{"pathId":"a","paths":[{"x":1,"y":1,"z":1},{"x":2,"y":1,"z":1}]}],
        "weaponsPickup": [[10,1,10,1],[11,1,10,2],[12,1,10,4]],
        "endGoal": [[12,1,10]], "tips": "Go."})";
    level::MapMakerWFC& loader = load(text);
    ASSERT_TRUE(loader.mapLoaded);
    InGameManager* hub = InGameManager::GetInstance();
    world.runFrame(kDt);  // goal areas and pickups register before their first frame
    EXPECT_TRUE(hub->gameStarted());
    EXPECT_EQ(loader.currentTipsMsg, "Go.");

    // Six start points build four members and four markers; index 0 is Black.
    ASSERT_EQ(hub->allPlayerCount(), 4);
    EXPECT_EQ(hub->currentPlayer()->gameObject().name(), "Black");
    EXPECT_EQ(world.findComponents<characters::Player>().size(), 4u);

    // Guards where the file puts them, turned and coloured; path ids in order, the third
    // keeps its template's.
    const auto& gards = hub->allEvilGard();
    ASSERT_EQ(gards.size(), 3u);
    const engine::Transform& first = gards[0]->transform();
    EXPECT_NEAR(first.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(gards[0]->soldiersColor, guards::LaserSoldiersColor::Blue);
    EXPECT_EQ(gards[1]->soldiersColor, guards::LaserSoldiersColor::Green);  // 0.9 truncates
    EXPECT_EQ(gards[0]->mapPathId, "a");
    EXPECT_EQ(gards[1]->mapPathId, "b");
    EXPECT_EQ(gards[2]->mapPathId, "");
    EXPECT_EQ(hub->getGuardPathsFromMap("a").size(), 2u);

    // Block anchors named by the running counter; the ramp keeps its template's name and
    // takes the cell.
    EXPECT_NE(world.find("staticMapContainer/0"), nullptr);
    EXPECT_NE(world.find("staticMapContainer/2"), nullptr);
    EXPECT_NE(world.find("staticMapContainer/Ramp"), nullptr);
    EXPECT_EQ(loader.findCell({13.2f, 0.3f, 10.0f})->gObj->name(), "Ramp");
    EXPECT_EQ(loader.findCell({11.0f, 0.0f, 10.4f})->gObj->name(), "1");
    EXPECT_EQ(loader.findCell({11.0f, 3.0f, 10.0f}), nullptr);

    // The unsupported pickup is skipped with its line; the two others are built.
    EXPECT_EQ(log.countContaining("weopen not supported"), 1);
    EXPECT_EQ(world.findComponents<characters::WeaponPickup>().size(), 2u);
    EXPECT_TRUE(log.has("loading the whole map done"));
}

TEST_F(Loader, ABadLevelNeverStartsAndAnUnrequestedOneNeverLoads) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"not json", "cannot be built"},
        {R"({"staticBLocks": [[1,2]]})", "staticBLocks[0]"},
        {R"({"staticBLocks": [[600,0,0]]})", "staticBLocks[0]"},
        {"", "cannot be built"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.clear();
        level::MapMakerWFC& loader = load(c.text);
        EXPECT_FALSE(loader.mapLoaded);
        EXPECT_FALSE(InGameManager::GetInstance()->gameStarted());
        EXPECT_EQ(log.countContaining(c.why), 1);
        world.destroy(loader.gameObject());
        world.runFrame(kDt);
    }
    log.clear();
    level::MapMakerWFC& idle = load("{}", false);
    for (int i = 0; i < 5; ++i) {
        world.runFrame(kDt);
    }
    EXPECT_FALSE(idle.mapLoaded);
    EXPECT_EQ(log.countContaining("android map loading"), 0);
}

}  // namespace
