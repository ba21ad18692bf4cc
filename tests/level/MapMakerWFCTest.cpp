// The level loader on small level texts: what it builds, where, and what it refuses.

// [SECTION] Fixture                — a level text loaded as training level 3
// [SECTION] Loading                — what a level builds, and levels that never start
// [SECTION] Export                 — a hand-built level written out and loaded back
// [SECTION] Guard cap and variants — at most 100 guards; variants on the construction grid
// [SECTION] Turned export          — whole degrees and cells kept under a turned level
// [SECTION] Unreadable files       — named in the log, on the loading panel and by a run
// [SECTION] Mechanisms             — platforms, switches, gates, panels and marks placed,
//                                    traced and exported

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "TempDir.h"
#include "TestWorld.h"
#include "characters/Player.h"
#include "characters/WeaponPickup.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/UiText.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "level/MapMakerWFC.h"
#include "level/MapStruct.h"
#include "templates/FacePieces.h"
#include "templates/GameScenes.h"
#include "templates/LevelTemplates.h"

namespace {

using game::InGameManager;
using testing_support::kDt;

// [SECTION] Fixture -------------------------------------------------------------------------

class Loader : public testing::Test {
protected:
    void SetUp() override { world.files().setDataFolder(dir.path()); }

    // Loads `text` as training level 3 and runs frames until it is built (or 10 frames);
    // `equip` may change the game's templates before the first frame.
    level::MapMakerWFC& load(const std::string& text, bool requested = true,
                             const std::function<void(level::MapMakerWFC&)>& equip = {}) {
        engine::Files::writeText(dir.path() / "training3.txt", text);
        InGameManager* hub = InGameManager::GetInstance(world);
        hub->isTrainingLevel = true;
        hub->trainingLevelIndex = 3;
        auto& loader = world.createObject("MapMaker").addComponent<level::MapMakerWFC>();
        loader.loadGenerated = requested;
        loader.staticMapContainer =
            engine::Handle<engine::GameObject>(&world.createObject("staticMapContainer"));
        templates::equipLevelLoader(loader);
        if (equip) {
            equip(loader);
        }
        for (int i = 0; i < 10 && !loader.mapLoaded; ++i) {
            world.runFrame(kDt);
        }
        return loader;
    }

    // An exporter of the hand-built level under `authoring` as training level 3 into `out`.
    level::MapMakerWFC& exporterOf(engine::GameObject& authoring,
                                   const testing_support::TempDir& out) {
        auto& exporter = world.createObject("exporter").addComponent<level::MapMakerWFC>();
        exporter.staticMap = engine::Handle<engine::GameObject>(&authoring);
        exporter.levelToWrite = 3;
        exporter.authoringFolder = out.path().string();
        return exporter;
    }

    // The level file an exporter wrote into `out`, read back as the game reads it.
    static testing::AssertionResult readWritten(const testing_support::TempDir& out,
                                                level::MapStruct& written) {
        const auto text = engine::Files::readText(out.path() / "training3.txt");
        if (!text) {
            return testing::AssertionFailure() << "no training3.txt written";
        }
        std::string error;
        if (!level::parseMapStruct(*text, written, error)) {
            return testing::AssertionFailure() << error;
        }
        return testing::AssertionSuccess();
    }

    testing_support::TempDir dir{"loader"};
    engine::LogCapture log;
    engine::World world;
};

// [SECTION] Loading -------------------------------------------------------------------------

TEST_F(Loader, BuildsTheLevelAndStartsTheGame) {
    const std::string text = R"({"staticBLocks": [[10,0,10],[11,0,10],[12,0,10]],
        "staticRamps": [[13,0,10,90]],
        "players": [[10,1,10],[11,1,10],[12,1,10],[10,1,11],[11,1,11],[12,1,11]],
        "guards": [[2.5,0,3,90,3],[4,1,4,0,0.9],[5,1,5,0,5]],
        "guardsPathIds": ["a","b"],
        "mapGuardPaths": [{"pathId":"a","paths":[{"x":1,"y":1,"z":1},{"x":2,"y":1,"z":1}]}],
        "weaponsPickup": [[10,1,10,1],[11,1,10,2],[12,1,10,4]],
        "gunPickups": [[13,1,11,2],[14,1,11,3],[15,1,11,1]],
        "endGoal": [[12,1,10]], "tips": "Go."})";
    level::MapMakerWFC& loader = load(text);
    ASSERT_TRUE(loader.mapLoaded);
    InGameManager* hub = InGameManager::GetInstance(world);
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

    // A kind its key does not take is skipped with its line (a sleep gun among the
    // weaponsPickup, a knife among the gunPickups); the others are built, in key order.
    EXPECT_EQ(log.countContaining("weopen not supported"), 2);
    const auto pickups = world.findComponents<characters::WeaponPickup>();
    std::vector<characters::WeaponType> kinds;
    kinds.reserve(pickups.size());
    for (const auto* pickup : pickups) {
        kinds.push_back(pickup->weaponType);
    }
    using W = characters::WeaponType;
    EXPECT_EQ(kinds, (std::vector<W>{W::Knife, W::SmokeGrenad, W::SleepGun, W::Rifle}));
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
        {R"({"guards": [[1,1,1,0,1e10]]})", "guards[0][4]: colour"},
        {R"({"guards": [[1,3.4e38,1,0,0]]})", "guards[0][1]: y"},
        {R"({"players": [[2147483647,1,1]]})", "players[0][0]: x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.clear();
        level::MapMakerWFC& loader = load(c.text);
        EXPECT_FALSE(loader.mapLoaded);
        EXPECT_FALSE(InGameManager::GetInstance(world)->gameStarted());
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

#include "game/Objectives.h"
#include "level/MapPathId.h"
#include "level/MapStruct.h"

namespace {

// [SECTION] Export --------------------------------------------------------------------------

TEST_F(Loader, ExportWritesTheHandBuiltLevelThatLoadsBackTheSame) {
    engine::GameObject& authoring = world.createObject("staticMap");
    engine::GameObject& levelRoot = world.createObject("Level3", &authoring.transform());
    auto marker = [&](const std::string& name, engine::Vec3 at) -> engine::GameObject& {
        engine::GameObject& o = world.createObject(name, &levelRoot.transform());
        o.transform().setPosition(at);
        return o;
    };
    marker("blue block", {2.7f, 1.0f, -0.4f});
    marker("blue", {3.0f, 0.0f, 3.0f});
    marker("Ramp (1)", {5.0f, 0.0f, 5.0f}).transform().setLocalEulerAngles({0.0f, 269.5f, 0.0f});
    marker("StartContainer", {4.0f, 1.0f, 4.0f});
    marker("EndContainer", {6.0f, 1.0f, 6.0f});
    engine::GameObject& guard = marker("Guard", {7.5f, 1.0f, 7.0f});
    guard.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    auto& evil = guard.addComponent<guards::EvilGard>();
    evil.soldiersColor = guards::LaserSoldiersColor::Pink;
    evil.mapPathId = "p1";
    marker("SecurityCamera", {8.0f, 3.0f, 8.0f}).transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    marker("KnifeContainer", {9.0f, 1.0f, 9.0f});
    marker("GrenadeContainer", {9.0f, 1.0f, 10.0f});
    marker("SleepGunContainer", {10.0f, 1.0f, 9.0f});
    marker("RifleContainer", {10.0f, 1.0f, 10.0f});
    marker("Lamp", {1.0f, 1.0f, 1.0f});  // no marker name: skipped
    auto& objectives = marker("Objectives", {0, 0, 0}).addComponent<game::Objectives>();
    objectives.NoDetection = true;
    objectives.KillAtLeast = true;
    objectives.KillAtLeastCount = 2;
    // A scene path, made as a scene makes it: the id is set before the path wakes.
    world.instantiate(engine::Template("path", [](engine::GameObject& root) {
        root.world().createObject("a", &root.transform()).transform().setPosition({1, 1, 1});
        root.world().createObject("b", &root.transform()).transform().setPosition({2, 1, 1});
        root.addComponent<level::MapPathId>().pathId = "p1";
    }));

    testing_support::TempDir out("export");
    level::MapMakerWFC& exporter = exporterOf(authoring, out);
    ASSERT_TRUE(exporter.exportLevel());
    level::MapStruct written;
    ASSERT_TRUE(readWritten(out, written));
    EXPECT_EQ(written.staticBLocks, (std::vector<std::vector<std::int32_t>>{{2, 1, 0}, {3, 0, 3}}));
    EXPECT_EQ(written.staticRamps, (std::vector<std::vector<std::int32_t>>{{5, 0, 5, 269}}));
    EXPECT_EQ(written.weaponsPickup,
              (std::vector<std::vector<std::int32_t>>{{9, 1, 9, 1}, {9, 1, 10, 4}}));
    EXPECT_EQ(written.gunPickups,
              (std::vector<std::vector<std::int32_t>>{{10, 1, 9, 2}, {10, 1, 10, 3}}));
    ASSERT_EQ(written.objectives.size(), 2u);
    EXPECT_EQ(written.objectives[1].count, 2);
    EXPECT_EQ(written.tips, "Fulfill all Mission Objectives bellow");
    ASSERT_EQ(written.mapGuardPaths.size(), 1u);
    EXPECT_EQ(written.mapGuardPaths[0].paths.size(), 2u);

    // Loaded back, the world stands where the hand-built one did.
    level::MapMakerWFC& loader = load(*engine::Files::readText(out.path() / "training3.txt"));
    ASSERT_TRUE(loader.mapLoaded);
    EXPECT_NE(loader.findCell({2.0f, 1.0f, 0.0f}), nullptr);
    EXPECT_NE(loader.findCell({5.0f, 0.0f, 5.0f}), nullptr);
    InGameManager* hub = InGameManager::GetInstance(world);
    const auto& gards = hub->allEvilGard();
    ASSERT_GE(gards.size(), 2u);  // the hand-built guard registered too
    const guards::EvilGard& loaded = *gards.back();
    EXPECT_NEAR(loaded.transform().position().x, 7.5f, 1e-4f);
    EXPECT_NEAR(loaded.transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(loaded.soldiersColor, guards::LaserSoldiersColor::Pink);
    EXPECT_EQ(loaded.mapPathId, "p1");
    EXPECT_EQ(hub->getGuardPathsFromMap("p1").size(), 2u);

    // A guard marker without a guard stops the export before it writes.
    std::filesystem::remove(out.path() / "training3.txt");
    marker("Guard (broken)", {1, 1, 1});
    EXPECT_FALSE(exporter.exportLevel());
    EXPECT_FALSE(std::filesystem::exists(out.path() / "training3.txt"));
}

}  // namespace

namespace {

// [SECTION] Guard cap and variants ----------------------------------------------------------

TEST_F(Loader, AtMostAHundredGuardsAreBuilt) {
    std::string guards;
    for (int i = 0; i < 101; ++i) {
        guards += (i > 0 ? "," : "") + std::string("[") + std::to_string(i) + ",1,1,0,0]";
    }
    ASSERT_TRUE(load("{\"guards\": [" + guards + "]}").mapLoaded);
    EXPECT_EQ(InGameManager::GetInstance(world)->allEvilGard().size(), 100u);
}

TEST_F(Loader, GenerateMapObjPlacesTheVariantOnTheWideConstructionGrid) {
    level::MapMakerWFC& loader = load("{}", false);
    loader.variantTemplates = {engine::Template("water0", [](engine::GameObject&) {}),
                               engine::Template("water1", [](engine::GameObject&) {})};
    level::CellData cell;
    loader.generateMapObj(cell, 1, 3, 0, 2);
    EXPECT_EQ(cell.currentObjCode, 1);
    ASSERT_TRUE(cell.gObj);
    EXPECT_EQ(cell.gObj->name(), "water1");
    EXPECT_EQ(cell.gObj->transform().position(), engine::Vec3(15.0f, 0.0f, 10.0f));
    EXPECT_EQ(cell.gObj->transform().parent(), &loader.transform());
    loader.generateMapObj(cell, 7, 0, 0, 0);  // no such variant: logged, nothing made
    EXPECT_EQ(log.countContaining("no variant template 7"), 1);
}

}  // namespace

namespace {

// [SECTION] Turned export -------------------------------------------------------------------

TEST_F(Loader, ExportKeepsEveryWholeDegreeOfARampAndEveryCellUnderATurnedLevel) {
    // The level is turned a little, so the markers' world positions read back a hair off
    // the whole cells they were put at (13 as 12.999999).
    engine::GameObject& authoring = world.createObject("staticMap");
    engine::GameObject& levelRoot = world.createObject("Level3", &authoring.transform());
    levelRoot.transform().setPosition({10.0f, 0.0f, 10.0f});
    levelRoot.transform().setEulerAngles({0.0f, 3.0f, 0.0f});
    std::vector<std::vector<std::int32_t>> expected;
    auto ramp = [&](float yaw, std::int32_t x) {
        engine::GameObject& o = world.createObject("Ramp", &levelRoot.transform());
        o.transform().setPosition({static_cast<float>(x), 1.0f, 12.0f});
        o.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
        expected.push_back({x, 1, 12, static_cast<std::int32_t>(std::trunc(yaw))});
    };
    for (int degree = 0; degree < 360; ++degree) {
        ramp(static_cast<float>(degree), degree);
    }
    ramp(269.5f, 400);  // a fraction of a degree is still cut
    world.createObject("blue", &levelRoot.transform())
        .transform()
        .setPosition({13.0f, 1.0f, 12.0f});

    testing_support::TempDir out("export-turned");
    level::MapMakerWFC& exporter = exporterOf(authoring, out);
    ASSERT_TRUE(exporter.exportLevel());
    level::MapStruct written;
    ASSERT_TRUE(readWritten(out, written));
    ASSERT_EQ(written.staticRamps.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(written.staticRamps[i], expected[i]) << "ramp " << i;
    }
    EXPECT_EQ(written.staticBLocks, (std::vector<std::vector<std::int32_t>>{{13, 1, 12}}));

    // A marker too far out for any cell stops the export before it writes, and so does a
    // second block cut into a cell already taken, which the game would refuse to build.
    std::filesystem::remove(out.path() / "training3.txt");
    engine::GameObject& far = world.createObject("blue far", &levelRoot.transform());
    far.transform().setPosition({1e10f, 0, 0});
    EXPECT_FALSE(exporter.exportLevel());
    EXPECT_FALSE(std::filesystem::exists(out.path() / "training3.txt"));
    far.transform().setPosition({13.4f, 1.0f, 12.3f});
    EXPECT_FALSE(exporter.exportLevel());
    EXPECT_FALSE(std::filesystem::exists(out.path() / "training3.txt"));
    EXPECT_EQ(log.countContaining("is taken by staticBLocks[0]; nothing written"), 1);
}

// [SECTION] Unreadable files ----------------------------------------------------------------

TEST_F(Loader, AnUnreadableLevelFileIsNamedInTheLogAndOnTheLoadingPanel) {
    // The data folder holds no training3.txt.
    templates::registerGameScenes(world.scenes());
    InGameManager* hub = InGameManager::GetInstance(world);
    hub->loadTrainingLevel(3);
    for (int i = 0; i < 10; ++i) {
        world.runFrame(kDt);
    }
    ASSERT_TRUE(hub->mapMakerWFC);
    const level::MapMakerWFC& loader = *hub->mapMakerWFC;
    EXPECT_FALSE(loader.mapLoaded);
    EXPECT_FALSE(hub->gameStarted());
    EXPECT_EQ(loader.loadFailure, "Cannot read training3.txt");
    EXPECT_EQ(log.countContaining("the level cannot be loaded: cannot read " +
                                  (dir.path() / "training3.txt").string() + ": "),
              1);
    EXPECT_EQ(log.countContaining("level text is empty"), 0);
    EXPECT_EQ(log.countContaining("start map construction"), 0);

    const engine::GameObject* panel = world.find("Level/Loading");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    const engine::GameObject* line = world.find("Level/Loading/Text");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getComponent<engine::UiText>()->text, "Cannot read training3.txt");
}

// A level that cannot be read ends a headless run at once, failing, with the reason.
TEST(LevelProgram, AHeadlessRunOfAnUnreadableLevelEndsWithItsName) {
    testing_support::TempDir dir("unreadable");
    const std::filesystem::path err = dir.path() / "stderr.txt";
    const std::filesystem::path missing = dir.path() / "nothing here";
    const std::string cmd = "'" + std::string(LOWLIGHT_BIN) + "' --headless --frames 100000 " +
                            "--level 2 --data '" + missing.string() + "' 2>'" + err.string() +
                            "' >/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string said = engine::Files::readText(err).value_or("");
    EXPECT_NE(said.find("the level cannot be loaded: cannot read " +
                        (missing / "training2.txt").string() + ": No such file or directory"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("lowlight: Cannot read training2.txt"), std::string::npos) << said;
    EXPECT_EQ(said.find("level text is empty"), std::string::npos) << said;
}

}  // namespace

#include <nlohmann/json.hpp>

#include "mechanisms/LaserCloser.h"
#include "mechanisms/LaserGateOpener.h"
#include "mechanisms/PlatformMoveCtr.h"
#include "mechanisms/PlatformSwitchCtr.h"
#include "mechanisms/SecurityCamera.h"
#include "mechanisms/laserCameraMarkTrigguer.h"

namespace {

// [SECTION] Mechanisms ----------------------------------------------------------------------

const char* const kMechanismLevel = R"({"staticBLocks": [[3,0,3],[4,0,3]],
    "cameras": [[9,3,9,90]],
    "platforms": [{"code": 2, "points": [[3,1,5],[3,1,8]], "speed": 1.5, "stopTime": 2,
                   "stat": 2},
                  {"code": 4, "points": []}],
    "switches": [{"code": 2, "position": [4,1,3]}],
    "laserGates": [{"position": [6,1,6], "yaw": 90, "color": 0, "startOn": false,
                    "panel": [7,1,6]},
                   {"position": [6,1,9], "color": 5}],
    "laserCameraMarks": [[8,1,8]]})";

TEST_F(Loader, PlacesTheMechanismsWithTheFilesValuesAndLinksEachGateToItsPanel) {
    level::MapMakerWFC& loader = load(kMechanismLevel);
    ASSERT_TRUE(loader.mapLoaded);
    world.runFrame(kDt);  // the mechanisms' start() runs before their first frame
    InGameManager* hub = InGameManager::GetInstance(world);

    // The platform without points is left out with its line; the other one is set up.
    EXPECT_EQ(log.countContaining("platforms[1] has no points: not built"), 1);
    ASSERT_EQ(hub->platforms.size(), 1u);
    const mechanisms::PlatformMoveCtr& platform = *hub->platforms[0];
    EXPECT_EQ(platform.PlatformCode, 2);
    EXPECT_EQ(platform.positions,
              (std::vector<engine::Vec3>{{3.0f, 1.0f, 5.0f}, {3.0f, 1.0f, 8.0f}}));
    EXPECT_EQ(platform.moveSpeed, 1.5f);
    EXPECT_EQ(platform.stopTime, 2);
    EXPECT_EQ(platform.currentStat, mechanisms::PlatformStat::ToEnd);
    // Built at its first point, it has arrived there, aimed at the last point, taken one
    // step along z and begun its pause.
    const engine::Vec3 at = platform.transform().position();
    EXPECT_EQ(at.x, 3.0f);
    EXPECT_GT(at.z, 5.0f);
    EXPECT_LT(at.z, 5.1f);

    const auto switches = world.findComponents<mechanisms::PlatformSwitchCtr>();
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0]->switchCode, 2);
    EXPECT_EQ(switches[0]->transform().position(), engine::Vec3(4.0f, 1.0f, 3.0f));

    const auto gates = world.findComponents<mechanisms::LaserGateOpener>();
    const auto panels = world.findComponents<mechanisms::LaserCloser>();
    ASSERT_EQ(gates.size(), 2u);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(gates[0]->laserColor, guards::LaserSoldiersColor::Green);
    EXPECT_FALSE(gates[0]->startStat);
    EXPECT_NEAR(gates[0]->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(gates[0]->gateCloser.get(), panels[0]);
    EXPECT_EQ(panels[0]->LaserGateOpener.get(), gates[0]);
    EXPECT_EQ(panels[0]->transform().position(), engine::Vec3(7.0f, 1.0f, 6.0f));
    EXPECT_TRUE(panels[0]->isOn);  // the gate started off and told its panel so
    EXPECT_EQ(gates[1]->laserColor, guards::LaserSoldiersColor::White);
    EXPECT_TRUE(gates[1]->startStat);
    EXPECT_FALSE(gates[1]->gateCloser);

    const auto marks = world.findComponents<mechanisms::laserCameraMarkTrigguer>();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->transform().position(), engine::Vec3(8.0f, 1.0f, 8.0f));

    // The trace shows them.
    nlohmann::ordered_json line;
    world.trace().writeInto(line);
    ASSERT_EQ(line["platforms"].size(), 1u);
    EXPECT_EQ(line["platforms"][0]["code"], 2);
    EXPECT_EQ(line["platforms"][0]["currentStat"], 2);
    EXPECT_EQ(line["platforms"][0]["currentIndex"], 1);
    EXPECT_EQ(line["platforms"][0]["arrived"], true);
    EXPECT_NEAR(line["platforms"][0]["position"][2].get<double>(), at.z, 1e-5);
    EXPECT_EQ(line["switches"], nlohmann::ordered_json::parse(R"([{"code":2,"currentStat":0}])"));
    EXPECT_EQ(line["laserGates"], nlohmann::ordered_json::parse(R"([{"color":0,"lasersOn":false},)"
                                                                R"({"color":5,"lasersOn":true}])"));
    ASSERT_EQ(line["cameras"].size(), 1u);
    EXPECT_NEAR(line["cameras"][0]["yaw"].get<double>(), 90.0, 2.0);
    EXPECT_EQ(line["cameras"][0]["lightGReen"], true);

    // Unloading takes every one of them away.
    loader.unloadMap();
    world.runFrame(kDt);
    EXPECT_TRUE(world.findComponents<mechanisms::PlatformMoveCtr>().empty());
    EXPECT_TRUE(world.findComponents<mechanisms::PlatformSwitchCtr>().empty());
    EXPECT_TRUE(world.findComponents<mechanisms::LaserGateOpener>().empty());
    EXPECT_TRUE(world.findComponents<mechanisms::LaserCloser>().empty());
    EXPECT_TRUE(world.findComponents<mechanisms::laserCameraMarkTrigguer>().empty());
}

TEST_F(Loader, ExportWritesTheMechanismsOfAHandBuiltLevelOnlyWhenItHoldsThem) {
    engine::GameObject& authoring = world.createObject("staticMap");
    engine::GameObject& levelRoot = world.createObject("Level3", &authoring.transform());
    auto child = [&](const std::string& name, engine::Vec3 at) -> engine::GameObject& {
        engine::GameObject& o = world.createObject(name, &levelRoot.transform());
        o.transform().setPosition(at);
        return o;
    };
    child("blue", {1.0f, 0.0f, 1.0f});
    testing_support::TempDir out("export-mechanisms");
    level::MapMakerWFC& exporter = exporterOf(authoring, out);
    ASSERT_TRUE(exporter.exportLevel());
    const std::string plain = *engine::Files::readText(out.path() / "training3.txt");
    for (const char* key : {"platforms", "switches", "laserGates", "laserCameraMarks"}) {
        EXPECT_EQ(plain.find(key), std::string::npos) << key << " in " << plain;
    }

    // Named anything, even after a marker: the component decides.
    auto& platform =
        child("blue lift", {2.0f, 1.0f, 2.0f}).addComponent<mechanisms::PlatformMoveCtr>();
    platform.PlatformCode = 5;
    platform.positions = {{2.0f, 1.0f, 2.0f}, {2.0f, 1.0f, 6.0f}};
    platform.moveSpeed = 2.0f;
    platform.stopTime = 1;
    platform.currentStat = mechanisms::PlatformStat::On;
    child("Lift (still)", {4.0f, 1.0f, 4.0f}).addComponent<mechanisms::PlatformMoveCtr>();
    child("Switch", {3.0f, 1.0f, 2.0f}).addComponent<mechanisms::PlatformSwitchCtr>().switchCode =
        5;
    engine::GameObject& gateObject = child("Gate", {6.0f, 1.0f, 6.0f});
    gateObject.transform().setEulerAngles({0.0f, 270.0f, 0.0f});
    auto& gate = gateObject.addComponent<mechanisms::LaserGateOpener>();
    gate.laserColor = guards::LaserSoldiersColor::Orange;
    gate.startStat = false;
    auto& panel = child("Panel", {7.0f, 1.0f, 6.0f}).addComponent<mechanisms::LaserCloser>();
    gate.gateCloser = engine::Handle<mechanisms::LaserCloser>(&panel);
    child("Gate (open)", {6.0f, 1.0f, 9.0f}).addComponent<mechanisms::LaserGateOpener>();
    child("Mark", {8.0f, 1.0f, 8.0f}).addComponent<mechanisms::laserCameraMarkTrigguer>();

    ASSERT_TRUE(exporter.exportLevel());
    level::MapStruct written;
    ASSERT_TRUE(readWritten(out, written));
    EXPECT_EQ(written.staticBLocks, (std::vector<std::vector<std::int32_t>>{{1, 0, 1}}));
    EXPECT_EQ(written.platforms,
              (std::vector<level::MapPlatform>{{5, {{2, 1, 2}, {2, 1, 6}}, 2.0f, 1, 1},
                                               {1, {{4, 1, 4}}, 1.0f, 0, 0}}));
    EXPECT_EQ(written.switches, (std::vector<level::MapSwitch>{{5, {3, 1, 2}}}));
    ASSERT_EQ(written.laserGates.size(), 2u);
    EXPECT_EQ(written.laserGates[0].position, (level::MapCell{6, 1, 6}));
    EXPECT_NEAR(written.laserGates[0].yaw, 270.0f, 1e-3f);
    EXPECT_EQ(written.laserGates[0].color, 4);
    EXPECT_FALSE(written.laserGates[0].startOn);
    EXPECT_EQ(written.laserGates[0].panel, (level::MapCell{7, 1, 6}));
    EXPECT_EQ(written.laserGates[1].color, 3);
    EXPECT_EQ(written.laserGates[1].panel, std::nullopt);
    EXPECT_EQ(written.laserCameraMarks, (std::vector<level::MapCell>{{8, 1, 8}}));
    std::string error;
    EXPECT_TRUE(level::checkMechanisms(written, error)) << error;
}

}  // namespace
