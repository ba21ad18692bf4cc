// The game hub: creation, registration and the current character, lookups, scene flow and
// retry, the relays, and scene-authored patrol paths.

#include "game/InGameManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TestWorld.h"
#include "camera/InGameMainCamera.h"
#include "characters/Player.h"
#include "characters/WeaponPickup.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "game/EndGoal.h"
#include "game/GameControler.h"
#include "guards/EvilGard.h"
#include "guards/PathCalculator.h"
#include "level/MapLoader.h"
#include "level/MapMakerWFC.h"
#include "level/MapPathId.h"
#include "mechanisms/PlatformMoveCtr.h"
#include "mechanisms/SecurityCamera.h"
#include "orders/Humain.h"

namespace glm {
// Readable failure messages for waypoint lists.
inline void PrintTo(const vec3& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace {

using engine::Vec3;
using game::InGameManager;
using testing_support::kDt;

// [SECTION] Recording doubles ---------------------------------------------------------------
// Each writes "<tag>:<call>" into one list shared by all of them, so the order of calls
// across registries shows.

using CallLog = std::vector<std::string>;

// The doubles leave out the self-registration of the real components (players and
// guards when created, the others before their first frame): each test registers what it
// needs itself, in the order it wants to see.
struct Recorder {
    // The tag is taken by value and moved in; the list is only pointed to. The doubles inherit
    // this constructor with `using Recorder::Recorder`, so they take the tag and list as arguments
    // while their game base class is default-constructed.
    Recorder(std::string t, CallLog* l) : tag(std::move(t)), log(l) {}
    // Const, because only the list behind the pointer changes. A call "callGuard" on the double
    // tagged "Black" is stored as "Black:callGuard", the form the expected lists are written in.
    void note(const std::string& call) const { log->push_back(tag + ":" + call); }
    std::string tag;
    // Not owned. The list must outlive the object that holds the double, as calls can still be
    // noted until that object goes.
    CallLog* log;
};

// The hub sees this as an ordinary EndGoal; the call lands here through the virtual override. The
// other doubles work the same way, so a test can watch the hub without the real behaviour of the
// overridden methods running.
struct RecordingGoal : game::EndGoal, Recorder {
    using Recorder::Recorder;
    // Tests such as the retry one run a frame after registering, and start would run in that
    // frame. Left empty, it cannot touch the registry while the test is counting on its own order.
    void start() override {}
    void gameRetry() override { note("gameRetry"); }
};

struct RecordingPickup : characters::WeaponPickup, Recorder {
    using Recorder::Recorder;
    void start() override {}
    void gameRetry() override { note("gameRetry"); }
};

struct RecordingCamera : mechanisms::SecurityCamera, Recorder {
    using Recorder::Recorder;
    void start() override {}
    void gameRetry() override { note("gameRetry"); }
};

struct RecordingPlayer : characters::Player, Recorder {
    using Recorder::Recorder;
    // Empty so that creating the object does not register it; the fixture's player() helper does
    // that once the component exists.
    void awake() override {}
    void gameRetry() override { note("gameRetry"); }
    void callGuard() override { note("callGuard"); }
    // The name is read at the moment of the call, so the grenade must still be alive to be named.
    // A live object called "Smoke" gives "removeSmokeGrenad Smoke", and an empty handle gives
    // "removeSmokeGrenad none".
    void removeSmokeGrenad(const engine::Handle<engine::GameObject>& grenade) override {
        note("removeSmokeGrenad " + (grenade ? grenade->name() : std::string("none")));
    }
};

struct RecordingGuard : guards::EvilGard, Recorder {
    using Recorder::Recorder;
    void awake() override {}
    void gameRetry() override { note("gameRetry"); }
};

// Just the five order methods are replaced. Fields such as executeAction remain those of the real
// class, which the squad-list test reads directly.
struct RecordingHumain : orders::Humain, Recorder {
    using Recorder::Recorder;
    void addStandTask() override { note("addStandTask"); }
    void addStopTask() override { note("addStopTask"); }
    void addLookTask() override { note("addLookTask"); }
    void addCrouchTask() override { note("addCrouchTask"); }
    void AddWalkAction() override { note("AddWalkAction"); }
};

struct RecordingLevelLoader : level::MapMakerWFC, Recorder {
    using Recorder::Recorder;
    void unloadMap() override { note("unloadMap"); }
    // The casts drop fractions, so {1, 2, 3} is noted as "1,2,3" and 1.9 would also read as 1.
    // Tests should use whole coordinates. The last word tells the two values of `random` apart:
    // "placed" when it is false.
    void mapClicked(Vec3 position, bool random) override {
        note("mapClicked " + std::to_string(static_cast<int>(position.x)) + "," +
             std::to_string(static_cast<int>(position.y)) + "," +
             std::to_string(static_cast<int>(position.z)) + (random ? " random" : " placed"));
    }
};

struct RecordingRules : game::GameControler, Recorder {
    using Recorder::Recorder;
    void addPalyerToGoal(characters::Player& p) override { note("in " + p.gameObject().name()); }
    void removePalyerToGoal(characters::Player& p) override {
        note("out " + p.gameObject().name());
    }
};

struct RecordingMainCamera : camera::InGameMainCamera, Recorder {
    using Recorder::Recorder;
    // Notes the name of the object that owns the transform, so a test can tell which member the
    // camera was sent to rather than just that it moved.
    void followHumain(engine::Transform& t) override { note("follow " + t.gameObject().name()); }
};

// [SECTION] Fixture -------------------------------------------------------------------------

// A world with a menu and a level scene, both empty, and a fresh hub.
class Hub : public testing::Test {
protected:
    // Both scenes are registered before the first hub() call, so the hub's loads by index have
    // something to find. Ending a frame completes the requested load, and each test begins with
    // the menu, scene 0, current.
    void SetUp() override {
        world.scenes().add(0, "Menu", [](engine::World&) {});
        world.scenes().add(1, "Level", [](engine::World&) {});
        world.scenes().load(0);
        world.endFrame();
    }

    // The first call creates the hub and later calls return the same one. Tests set registries and
    // flags through it directly, so a change made in one line is seen by the next call.
    InGameManager& hub() { return *InGameManager::GetInstance(world); }

    // A recording component of type T on a new object named `name`, tagged with the name.
    template <class T>
    T& make(const std::string& name) {
        // One name serves as both object name and tag, which lets a test match hub results by
        // object name and noted calls by tag. The returned reference is good until the object is
        // destroyed.
        return world.createObject(name).addComponent<T>(name, &calls);
    }
    // Registration makes the first member current again, so a test that wants another member
    // current has to switch after its last player() call.
    RecordingPlayer& player(const std::string& name) {
        auto& p = make<RecordingPlayer>(name);
        hub().addPalyer(p);
        return p;
    }
    // Destroys the whole object, not just the component, then runs a frame so the destruction
    // takes effect and handles to it read as empty. The reference passed in must not be used
    // afterwards. The frame also runs the other objects in the world.
    void destroyNow(engine::Component& c) {
        world.destroy(c.gameObject());
        world.runFrame(kDt);
    }

    CallLog calls;  // before the world: components point into it until the world goes
    engine::World world;
};

// [SECTION] Creation ------------------------------------------------------------------------

TEST(HubCreation, SetsTheFrameRateAndHalvesTheResolutionOnlyOnce) {
    engine::World world;
    // Odd sizes show the rounding: 1001 / 2 gives 500 and 601 / 2 gives 300. If the second
    // GetInstance halved again the result would be 250 by 150, so the checks below also prove the
    // halving happens once.
    world.application().setResolution(1001, 601, true);

    InGameManager* first = InGameManager::GetInstance(world);
    InGameManager* second = InGameManager::GetInstance(world);

    EXPECT_EQ(first, second);
    EXPECT_EQ(world.application().targetFrameRate, 60);
    EXPECT_EQ(world.application().screenWidth, 500);
    EXPECT_EQ(world.application().screenHeight, 300);
    EXPECT_TRUE(world.application().fullScreen);
}

TEST(HubCreation, EachWorldMadeAfterAnotherHasAFreshHubAndItsOwnRouteQueue) {
    {
        // The inner scope ends this world before the next one is made. Each value set here differs
        // from a fresh hub's, so anything carried over between worlds would show in the checks on
        // the second one.
        engine::World first;
        InGameManager* hub = InGameManager::GetInstance(first);
        hub->levelDone = true;
        hub->trainingLevelIndex = 4;
        hub->SwitchToMakeMode();
        hub->addGuardPathsFromMap({{1, 0, 1}, {2, 0, 2}}, "p1");
        auto& queue = first.createObject("PathCalculator").addComponent<guards::PathCalculator>();
        // Asks the first world's queue for a route before that world goes, so the later check that
        // the second queue has no tasks would catch a task list shared between worlds.
        queue.GetPath(nullptr, {}, {1, 0, 1});
        ASSERT_EQ(guards::PathCalculator::GetInstance(first), &queue);
    }
    engine::World second;
    // A known size to halve: 800 becomes 400 when this world's hub is created. A hub left from the
    // first world would not touch this resolution, and the width would stay 800.
    second.application().setResolution(800, 600, false);
    EXPECT_EQ(guards::PathCalculator::GetInstance(second), nullptr)
        << "a new world has no route queue until its level scene makes one";
    InGameManager* hub = InGameManager::GetInstance(second);
    EXPECT_EQ(second.application().screenWidth, 400) << "the new world made its own hub";
    EXPECT_FALSE(hub->levelDone);
    EXPECT_EQ(hub->trainingLevelIndex, -1);
    EXPECT_EQ(hub->CurrentPlayMode(), game::GameMode::Play);
    EXPECT_TRUE(hub->getGuardPathsFromMap("p1").empty());
    auto& queue = second.createObject("PathCalculator").addComponent<guards::PathCalculator>();
    EXPECT_EQ(guards::PathCalculator::GetInstance(second), &queue);
    EXPECT_TRUE(queue.findPathTasks.empty());
}

// Reads the hub as its object goes, the way a component's clean-up may.
struct HubReader : engine::Component {
    // Points at a variable of the test, which has to be set before the object is destroyed and has
    // to outlive the world.
    bool* sawLevelDone = nullptr;
    void onDestroy() override { *sawLevelDone = InGameManager::GetInstance(world())->levelDone; }
};

TEST(HubCreation, OutlivesTheComponentsThatGoWithItsWorld) {
    // Declared outside the inner scope because it is written while the world is being torn down
    // and read after that. levelDone is the marker: a newly made hub has it false, so true can
    // come only from the hub set up below.
    bool saw = false;
    {
        engine::World world;
        InGameManager::GetInstance(world)->levelDone = true;
        world.createObject("reader").addComponent<HubReader>().sawLevelDone = &saw;
    }
    EXPECT_TRUE(saw) << "the world's own hub, not a new one, is there in onDestroy";
}

// [SECTION] Squad and current character -----------------------------------------------------

TEST_F(Hub, EveryPlayerRegistrationMakesTheFirstMemberCurrentAndLogsItsName) {
    engine::LogCapture log;
    EXPECT_EQ(hub().currentPlayerIndex, -1);
    EXPECT_FALSE(hub().currentPlayer());

    RecordingPlayer& black = player("Black");
    EXPECT_EQ(hub().currentPlayerIndex, 0);
    EXPECT_TRUE(log.has("Black"));

    player("White");
    // Moves the current index off 0 first. Without this the index would already be 0 when Blue
    // registers, and the check that registration resets it would pass for no reason.
    hub().switchToWhitePlayer();
    ASSERT_EQ(hub().currentPlayerIndex, 1);
    player("Blue");
    EXPECT_EQ(hub().currentPlayerIndex, 0);  // a later registration takes it back to Black
    EXPECT_EQ(hub().currentPlayer().get(), &black);
    EXPECT_EQ(hub().allPlayerCount(), 3);
}

TEST_F(Hub, SwitchesOnlyChooseMembersTheSquadHas) {
    player("Black");
    player("White");
    hub().switchToWhitePlayer();
    EXPECT_EQ(hub().currentPlayerIndex, 1);
    // With two members the valid indices are 0 and 1. Blue is the third place, index 2, and Yellow
    // the fourth, index 3, so both requests are ignored and the current member stays at 1.
    hub().switchToBluePlayer();
    EXPECT_EQ(hub().currentPlayerIndex, 1);
    hub().switchToYellowPlayer();
    EXPECT_EQ(hub().currentPlayerIndex, 1);
    hub().switchToBlackPlayer();
    EXPECT_EQ(hub().currentPlayerIndex, 0);

    // These registrations fill indices 2 and 3, so the same switches that were ignored above now
    // succeed.
    player("Blue");
    player("Yellow");
    hub().switchToYellowPlayer();
    EXPECT_EQ(hub().currentPlayerIndex, 3);
    EXPECT_EQ(hub().currentPlayer()->gameObject().name(), "Yellow");
    hub().switchToBluePlayer();
    EXPECT_EQ(hub().currentPlayerIndex, 2);
}

TEST_F(Hub, AliveCountSkipsDeadMembersAndGoneObjects) {
    // An empty squad counts as all dead, so a caller asking before anyone has registered gets
    // true.
    EXPECT_TRUE(hub().AllPlayersDied());
    EXPECT_EQ(hub().playersAliveCount(), 0);

    RecordingPlayer& black = player("Black");
    RecordingPlayer& white = player("White");
    RecordingPlayer& blue = player("Blue");
    // After this and the loss of White, the three entries are one dead, one gone and one alive:
    // the total stays 3 while the alive count is 1.
    black.isDead = true;
    destroyNow(white);

    EXPECT_EQ(hub().allPlayerCount(), 3);  // the gone member's entry stays until replaced
    EXPECT_EQ(hub().playersAliveCount(), 1);
    EXPECT_FALSE(hub().AllPlayersDied());
    EXPECT_EQ(hub().currentPlayer().get(), &black);  // dead, and still the current one

    blue.isDead = true;
    EXPECT_TRUE(hub().AllPlayersDied());
    EXPECT_EQ(hub().playersAliveCount(), 0);
}

// [SECTION] Lookups -------------------------------------------------------------------------

TEST_F(Hub, PlatformsByCodeKeepRegistrationOrderAndSkipGoneOnes) {
    std::vector<mechanisms::PlatformMoveCtr*> made;
    // The 3 sits between the sevens to show filtering without reordering: code 7 must give
    // made[0], made[2] and made[3].
    for (int code : {7, 3, 7, 7}) {
        auto& p = world.createObject("Platform").addComponent<mechanisms::PlatformMoveCtr>();
        p.PlatformCode = code;
        // Registered by hand only: a running platform would register itself again.
        p.setEnabled(false);
        hub().addPlatform(p);
        made.push_back(&p);
    }
    const auto sevens = hub().findPlatformsByCode(7);
    ASSERT_EQ(sevens.size(), 3u);
    EXPECT_EQ(sevens[0].get(), made[0]);
    EXPECT_EQ(sevens[1].get(), made[2]);
    EXPECT_EQ(sevens[2].get(), made[3]);

    // The result is a list with at most one entry, the first live match, and it is empty when no
    // platform has the code. It is not a pointer that may be null.
    const auto one = hub().findOnePlatformsByCode(7);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].get(), made[0]);
    EXPECT_TRUE(hub().findOnePlatformsByCode(5).empty());
    EXPECT_TRUE(hub().findPlatformsByCode(5).empty());

    // Losing the first match moves the single lookup on to made[2], since made[1] has code 3, and
    // leaves two platforms in the full lookup.
    destroyNow(*made[0]);
    const auto afterLoss = hub().findOnePlatformsByCode(7);
    ASSERT_EQ(afterLoss.size(), 1u);
    EXPECT_EQ(afterLoss[0].get(), made[2]);
    EXPECT_EQ(hub().findPlatformsByCode(7).size(), 2u);
}

TEST_F(Hub, ScrollDirectionTakesTheFirstSetEdge) {
    struct Case {
        bool left, right, top, bottom;
        Vec3 expected;
    };
    // The order of precedence is left, right, top, bottom. Each later row clears the winner of an
    // earlier one and keeps weaker edges set, so swapping two checks fails a row. Left with top
    // gives {-1, 0, 0}, so edges are not combined into a diagonal.
    const Case cases[] = {
        {false, false, false, false, {0.0f, 0.0f, 0.0f}},
        {true, false, true, false, {-1.0f, 0.0f, 0.0f}},
        {true, true, true, true, {-1.0f, 0.0f, 0.0f}},
        {false, true, true, true, {1.0f, 0.0f, 0.0f}},
        {false, false, true, true, {0.0f, 0.0f, 1.0f}},
        {false, false, false, true, {0.0f, 0.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << c.right << c.top << c.bottom);
        hub().Ui_LeftScreenScroll = c.left;
        hub().Ui_RightScreenScroll = c.right;
        hub().Ui_TopScreenScroll = c.top;
        hub().Ui_BottomScreenScroll = c.bottom;
        EXPECT_EQ(hub().scrollScreen(), c.expected);
    }
}

TEST_F(Hub, PathsFromTheLevelFileAreReplacedByIdAndUnknownIdsGiveEmptyLists) {
    hub().addGuardPathsFromMap({{1.0f, 0.0f, 1.0f}}, "a");
    // Adding under an id already in use replaces its list. Appending would give three points here
    // instead of two.
    hub().addGuardPathsFromMap({{2.0f, 0.0f, 2.0f}, {3.0f, 0.0f, 3.0f}}, "a");
    EXPECT_EQ(hub().getGuardPathsFromMap("a"),
              (std::vector<Vec3>{{2.0f, 0.0f, 2.0f}, {3.0f, 0.0f, 3.0f}}));
    EXPECT_TRUE(hub().getGuardPathsFromMap("b").empty());
    EXPECT_TRUE(hub().getMapPaths("a").empty());  // the two registries are separate
}

// [SECTION] Scene flow and retry ------------------------------------------------------------

TEST_F(Hub, LoadTrainingLevelRecordsTheLevelForgetsScenePathsAndLoadsTheLevelScene) {
    engine::LogCapture log;
    player("Black");
    player("White");
    // Three guards against two players, so the logged counts cannot pass if the two registries
    // were mixed up.
    for (int i = 0; i < 3; ++i) {
        hub().addGard(make<RecordingGuard>("Guard"));
    }
    auto& path = world.createObject("Path").addComponent<level::MapPathId>();
    hub().addGuardPath(path, "p");
    hub().addGuardPathsFromMap({{1.0f, 0.0f, 1.0f}}, "f");

    hub().loadTrainingLevel(4);

    EXPECT_TRUE(hub().isTrainingLevel);
    EXPECT_EQ(hub().trainingLevelIndex, 4);
    EXPECT_TRUE(hub().mapGuardPaths.empty());
    EXPECT_EQ(hub().getGuardPathsFromMap("f").size(), 1u);
    EXPECT_TRUE(log.has("gards 3"));
    EXPECT_TRUE(log.has("players 2"));
    // The flags, the index and the forgotten paths are in effect as soon as the call returns, but
    // the scene itself changes with the next frame.
    world.runFrame(kDt);
    EXPECT_EQ(world.scenes().current(), 1);
}

TEST_F(Hub, LoadMainMenueEmptiesTheRegistriesButKeepsPathsById) {
    // Starts from the level scene, so that ending up in scene 0 is a real change and not just
    // where the fixture began.
    hub().loadTrainingLevel(2);
    world.runFrame(kDt);
    ASSERT_EQ(world.scenes().current(), 1);

    auto& loader = make<RecordingLevelLoader>("Loader");
    hub().mapMakerWFC = &loader;
    player("Black");
    hub().addGard(make<RecordingGuard>("Guard"));
    hub().addPickup(make<RecordingPickup>("Knife"));
    hub().addEndGoal(make<RecordingGoal>("Goal"));
    hub().addSecurityCamera(make<RecordingCamera>("Camera"));
    hub().addPlatform(world.createObject("Platform").addComponent<mechanisms::PlatformMoveCtr>());
    hub().m_currentHumain = &make<RecordingHumain>("Planner");
    auto& path = world.createObject("Path").addComponent<level::MapPathId>();
    path.pathing = {{4.0f, 0.0f, 4.0f}};
    hub().addGuardPath(path, "p");
    hub().addGuardPathsFromMap({{1.0f, 0.0f, 1.0f}}, "f");
    hub().levelDone = true;

    hub().LoadMainMenue();

    // The map is unloaded through the loader before the hub lets go of it. Nothing else is noted,
    // so emptying the registries does not call gameRetry on the objects in them.
    EXPECT_EQ(calls, CallLog{"Loader:unloadMap"});
    EXPECT_FALSE(hub().mapMakerWFC);
    EXPECT_FALSE(hub().currentPlayer());
    EXPECT_EQ(hub().currentPlayerIndex, -1);
    EXPECT_TRUE(hub().players.empty());
    EXPECT_TRUE(hub().gards.empty());
    EXPECT_TRUE(hub().pickups.empty());
    EXPECT_TRUE(hub().endGoals.empty());
    EXPECT_TRUE(hub().securityCameras.empty());
    EXPECT_TRUE(hub().platforms.empty());
    EXPECT_FALSE(hub().m_currentHumain);
    EXPECT_FALSE(hub().levelDone);
    EXPECT_FALSE(hub().isTrainingLevel);
    // The return to the menu has been requested but no frame has run, so the path object is still
    // alive and can still give its points.
    EXPECT_EQ(hub().getMapPaths("p"), (std::vector<Vec3>{{4.0f, 0.0f, 4.0f}}));
    EXPECT_EQ(hub().getGuardPathsFromMap("f").size(), 1u);

    world.runFrame(kDt);
    EXPECT_EQ(world.scenes().current(), 0);
    EXPECT_EQ(hub().getGuardPathsFromMap("f").size(), 1u);
    // The scene path went with the level scene; its entry stays but answers nothing.
    EXPECT_EQ(hub().mapGuardPaths.count("p"), 1u);
    EXPECT_TRUE(hub().getMapPaths("p").empty());
}

TEST_F(Hub, GameStartedNeedsALoadedLevelThatHasNotEnded) {
    EXPECT_FALSE(hub().gameStarted());
    auto& loader = make<RecordingLevelLoader>("Loader");
    hub().mapMakerWFC = &loader;
    EXPECT_FALSE(hub().gameStarted());
    // Having a loader is not enough; its map must be loaded too. From here levelDone alone decides
    // the answer until the loader's object is destroyed.
    loader.mapLoaded = true;
    EXPECT_TRUE(hub().gameStarted());

    hub().levelDone = true;
    EXPECT_FALSE(hub().gameStarted());
    // Retry clears levelDone, so the game counts as started again with the map still loaded and no
    // scene change.
    hub().gameRetry();
    EXPECT_TRUE(hub().gameStarted());

    destroyNow(loader);
    EXPECT_FALSE(hub().gameStarted());
}

TEST_F(Hub, RetryResetsRegistriesInOrderAndSkipsGoneObjects) {
    // Registered interleaved: the calls must still come registry by registry.
    hub().addGard(make<RecordingGuard>("g1"));
    player("p1");
    hub().addSecurityCamera(make<RecordingCamera>("c1"));
    hub().addPickup(make<RecordingPickup>("w1"));
    hub().addEndGoal(make<RecordingGoal>("e1"));
    RecordingPlayer& gone = player("p2");
    player("p3");
    hub().addEndGoal(make<RecordingGoal>("e2"));
    hub().addGard(make<RecordingGuard>("g2"));
    destroyNow(gone);
    hub().levelDone = true;

    // The order is goals, pickups, cameras, players, guards, and within each the order of
    // registration. g1 was registered first of all and is still reset after p3.
    hub().gameRetry();

    EXPECT_FALSE(hub().levelDone);
    EXPECT_EQ(calls, (CallLog{"e1:gameRetry", "e2:gameRetry", "w1:gameRetry", "c1:gameRetry",
                              "p1:gameRetry", "p3:gameRetry", "g1:gameRetry", "g2:gameRetry"}));
    // Retry does not prune: p2 is skipped when calling but its entry is still counted.
    EXPECT_EQ(hub().allPlayerCount(), 3);
    EXPECT_EQ(hub().gards.size(), 2u);
    EXPECT_EQ(hub().endGoals.size(), 2u);
}

// [SECTION] Relays --------------------------------------------------------------------------

TEST_F(Hub, OrderRelaysReachOnlyALiveCurrentPlanningMember) {
    struct Case {
        void (InGameManager::*relay)();
        const char* call;
    };
    const Case cases[] = {
        {&InGameManager::standAction, "addStandTask"},
        {&InGameManager::StopAction, "addStopTask"},
        {&InGameManager::LookAction, "addLookTask"},
        {&InGameManager::CrouchAction, "addCrouchTask"},
        {&InGameManager::walkAction, "AddWalkAction"},
    };
    // Never made current. If a relay reached members other than the current one, this tag would
    // appear in the list.
    make<RecordingHumain>("h1");
    RecordingHumain& h2 = make<RecordingHumain>("h2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Each relay is tried first with nobody selected, where it must do nothing, and then with
        // h2 selected, where it must make exactly one call.
        hub().m_currentHumain = nullptr;
        (hub().*c.relay)();
        EXPECT_TRUE(calls.empty());
        hub().m_currentHumain = &h2;
        (hub().*c.relay)();
        EXPECT_EQ(calls, CallLog{std::string("h2:") + c.call});
        calls.clear();
    }
    // The hub's selection is deliberately not cleared. It is a handle, so once h2 is gone it reads
    // as empty and the relays below do nothing.
    destroyNow(h2);
    for (const Case& c : cases) {
        (hub().*c.relay)();
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(Hub, PlanningSelectionGoesThroughTheSquadList) {
    engine::LogCapture log;
    hub().playerSelected(0);
    EXPECT_TRUE(log.has("playerSelected: no squad-list loader"));

    auto& squad = world.createObject("Squad").addComponent<level::MapLoader>();
    RecordingHumain& h0 = make<RecordingHumain>("h0");
    RecordingHumain& h1 = make<RecordingHumain>("h1");
    // This is the loader's own list of planning members, and the indices given to the relays below
    // are positions in it, not in the hub's player registry.
    squad.players = {&h0, &h1};
    hub().m_MapLoader = &squad;
    hub().m_Camera = &make<RecordingMainCamera>("MainCamera");

    hub().playerSelected(1);
    EXPECT_EQ(calls, CallLog{"MainCamera:follow h1"});
    EXPECT_EQ(hub().m_currentHumain.get(), &h1);

    // The toggle changes one member's flag by index and leaves the selection alone: h0 is switched
    // on and off while h1 stays current and the camera gets no further call.
    hub().playerExceuteUIActionToggled(0, true);
    EXPECT_TRUE(h0.executeAction);
    EXPECT_FALSE(h1.executeAction);
    hub().playerExceuteUIActionToggled(0, false);
    EXPECT_FALSE(h0.executeAction);

    // The list has two entries, so 2 is just past its end and -1 just before it. Both are logged
    // and ignored, keeping the current member and the camera target.
    hub().playerSelected(2);
    hub().playerExceuteUIActionToggled(-1, true);
    EXPECT_TRUE(log.has("playerSelected: no squad member 2"));
    EXPECT_TRUE(log.has("playerExceuteUIActionToggled: no squad member -1"));
    EXPECT_EQ(hub().m_currentHumain.get(), &h1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Hub, PlayerRelaysReachTheCurrentOrEveryLiveMember) {
    hub().callGuard();  // an empty squad has no one to call with
    EXPECT_TRUE(calls.empty());

    player("Black");
    player("White");
    RecordingPlayer& gone = player("Blue");
    destroyNow(gone);
    hub().callGuard();
    // Before this the current member is Black, as registration left it. Calling once on each side
    // of the switch shows that callGuard goes to the current member alone.
    hub().switchToWhitePlayer();
    hub().callGuard();
    EXPECT_EQ(calls, (CallLog{"Black:callGuard", "White:callGuard"}));

    calls.clear();
    engine::GameObject& grenade = world.createObject("Smoke");
    // Unlike callGuard this goes through the whole squad in registration order, passing over Blue,
    // whose entry is still in the list but whose object is gone.
    hub().removeSmokeGrenadFromAllPlayers(&grenade);
    EXPECT_EQ(calls, (CallLog{"Black:removeSmokeGrenad Smoke", "White:removeSmokeGrenad Smoke"}));
}

TEST_F(Hub, GoalAndClickRelaysForwardToTheRulesAndTheLoader) {
    engine::LogCapture log;
    RecordingPlayer& black = player("Black");
    // With no rules and no loader set, both relays log a message and return, so input that comes
    // before the level is ready is dropped and not kept for later.
    hub().addPalyerToGoal(black);
    hub().mouseMapClicked({1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.has("addPalyerToGoal: no game controler"));
    EXPECT_TRUE(log.has("mouseMapClicked: no level loader"));

    hub().addGameControler(make<RecordingRules>("Rules"));
    hub().mapMakerWFC = &make<RecordingLevelLoader>("Loader");
    hub().addPalyerToGoal(black);
    hub().removePalyerToGoal(black);
    hub().mouseMapClicked({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(calls,
              (CallLog{"Rules:in Black", "Rules:out Black", "Loader:mapClicked 1,2,3 placed"}));
}

TEST_F(Hub, BubbleContainerIsNoneOnceItsObjectIsGone) {
    EXPECT_EQ(hub().getBubbleContainer(), nullptr);
    engine::GameObject& bubbles = world.createObject("Bubbles");
    hub().addBubbleContainer(bubbles.transform());
    EXPECT_EQ(hub().getBubbleContainer(), &bubbles.transform());
    // The hub is not told about the destruction. After the frame has carried it out, the lookup
    // gives null instead of a stale pointer.
    world.destroy(bubbles);
    world.runFrame(kDt);
    EXPECT_EQ(hub().getBubbleContainer(), nullptr);
}

// [SECTION] Scene-authored patrol paths -----------------------------------------------------

TEST_F(Hub, ScenePathCollectsChildWorldPositionsInChildOrderAndRegistersById) {
    auto pathTemplate = [](const std::string& id, const std::vector<Vec3>& points) {
        // Captures by value because the template keeps this function after pathTemplate has
        // returned, when references to its parameters would dangle.
        return engine::Template("Path", [id, points](engine::GameObject& root) {
            // The component is added before its waypoints exist, yet the path must contain them.
            // It depends on the path being collected after this whole function has run.
            root.addComponent<level::MapPathId>().pathId = id;
            for (const Vec3& p : points) {
                root.world()
                    .createObject("Waypoint", &root.transform())
                    .transform()
                    .setLocalPosition(p);
            }
        });
    };
    // Not sorted by any coordinate, so only child order can give this sequence.
    engine::GameObject& north =
        world.instantiate(pathTemplate("north", {{1, 0, 0}, {0, 0, 2}, {3, 0, 3}, {-1, 0, 1}}),
                          {10.0f, 0.0f, 5.0f}, engine::Quat(1, 0, 0, 0));
    // Each point is the root position plus the waypoint's local offset, as the root is not
    // rotated: {10, 0, 5} + {1, 0, 0} = {11, 0, 5}, and {10, 0, 5} + {-1, 0, 1} = {9, 0, 6}.
    const std::vector<Vec3> expected{{11, 0, 5}, {10, 0, 7}, {13, 0, 8}, {9, 0, 6}};
    EXPECT_EQ(north.getComponent<level::MapPathId>()->getPathing(), expected);
    EXPECT_EQ(hub().getMapPaths("north"), expected);

    // Taken when created: moving a waypoint later changes nothing.
    north.transform().getChild(0)->setPosition({50.0f, 0.0f, 50.0f});
    EXPECT_EQ(hub().getMapPaths("north"), expected);

    // A second path with the same id takes over the entry even though the first path's object is
    // still alive, so the latest one created is the one guards would be given.
    world.instantiate(pathTemplate("north", {{2, 0, 2}}), {0.0f, 0.0f, 0.0f},
                      engine::Quat(1, 0, 0, 0));
    EXPECT_EQ(hub().getMapPaths("north"), (std::vector<Vec3>{{2, 0, 2}}));
    EXPECT_TRUE(hub().getMapPaths("south").empty());
}

}  // namespace
