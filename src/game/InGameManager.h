#pragma once
// The game hub: the one place where the components of a level find each other, and the
// scene flow (start a level, retry it, go back to the main menu). A plain object owned by
// the engine::World, which outlives scene changes; each world has its own, so a new world
// (a test's, say) starts with a fresh hub, and two worlds side by side never see each
// other's. A component reaches it through its own world, never a process-wide one.
//
// Every reference it holds is a handle: the registered components belong to their scene
// objects, and a registry entry whose object has been destroyed stays (testing false) until
// the registry is replaced by LoadMainMenue. The hub's own walks skip such entries; callers
// of allPlayer and allEvilGard check each handle. All of it runs on the frame thread;
// nothing is locked.

#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/Cause.h"

namespace engine {
class Component;
class World;
}  // namespace engine
namespace camera {
class InGameMainCamera;
class cameraFollow;
}  // namespace camera
namespace characters {
class Player;
class WeaponPickup;
}  // namespace characters
namespace guards {
class EvilGard;
}  // namespace guards
namespace level {
class MapLoader;
class MapMakerWFC;
class MapPathId;
}  // namespace level
namespace mechanisms {
class PlatformMoveCtr;
class SecurityCamera;
}  // namespace mechanisms
namespace orders {
class Humain;
}  // namespace orders

namespace game {

class EndGoal;
class GameControler;

enum class GameMode : int { None = 0, Play = 1, Make = 2 };

class InGameManager {
public:
    // [SECTION] Creation and scene flow ---------------------------------------------------

    /// The hub of `world`, made on its first use there and destroyed with that world. A
    /// component asks its own world (`GetInstance(world())`); code that is no component is
    /// handed the world it works on. Making it sets that world's application target frame
    /// rate to 60 and halves the drawing resolution (integer division of each side),
    /// keeping the full-screen setting; later calls change nothing.
    static InGameManager* GetInstance(engine::World& world);

    InGameManager(const InGameManager&) = delete;
    InGameManager& operator=(const InGameManager&) = delete;

    /// Records the training level `index` (0 to 6, from the level menu), forgets the scene
    /// patrol paths of the previous level, writes the registry sizes to the debug log as
    /// "gards <n>" then "players <n>", and asks for the level scene (1) at the end of the
    /// frame.
    void loadTrainingLevel(int index);
    /// Unloads the level loader's objects (if a loader is set) and drops the loader, empties
    /// the six registries (players, gards, pickups, endGoals, platforms, securityCameras),
    /// clears m_currentHumain, sets currentPlayerIndex -1, levelDone and isTrainingLevel
    /// false, and asks for the main menu scene (0). Both path registries are kept.
    void LoadMainMenue();
    /// Asks for the planning prototype's scene (2) at the end of the frame, in construction
    /// mode, with no member chosen, no tap recorded and map taps not held back (a panel
    /// left by a scene change never tells it the pointer left).
    void loadPrototype();
    /// Clears levelDone and calls gameRetry on every live registered object, registry by
    /// registry: goal areas, pickups, security cameras, players, guards; each registry in
    /// registration order. No registry changes. The control panel's retry calls it.
    void gameRetry();
    /// The level is loaded and has not ended: levelDone is false and mapMakerWFC is set with
    /// mapLoaded true. Guards, characters, cones, panels and the path queue wait on it.
    bool gameStarted() const;
    /// The level's alert is on (a rules object is set and its alert is true). Gates, cameras
    /// and guards read it; the rules own it.
    bool alertActive() const;
    /// setAlert of the rules object, as the cameras and camera marks raise it, naming `by`
    /// as its cause; dropped while there is none.
    void raiseAlert(const Cause& by = Cause{});

    // [SECTION] Registration --------------------------------------------------------------
    // Each add appends without a duplicate check; components call them when created or
    // before their first frame.

    /// Also makes the squad's first member the current one (currentPlayerIndex = 0), on
    /// every registration, and writes the object's name to the debug log.
    void addPalyer(characters::Player& p);
    void addGard(guards::EvilGard& p);
    void addEndGoal(EndGoal& endGoal);
    void addPickup(characters::WeaponPickup& weaponPickup);
    void addSecurityCamera(mechanisms::SecurityCamera& securityCamera);
    void addPlatform(mechanisms::PlatformMoveCtr& platformMoveCtr);
    /// A scene-authored patrol path; replaces an earlier path under the same id.
    void addGuardPath(level::MapPathId& mapPathId, const std::string& pathId);
    /// Waypoints of a patrol path of the level file (world positions, patrol order);
    /// replaces an earlier entry under the same id. Called by the level loader.
    void addGuardPathsFromMap(std::vector<engine::Vec3> list, const std::string& pathId);
    /// Same as assigning gameControler.
    void addGameControler(GameControler& value);
    /// The parent of the guards' speech bubbles; same as assigning bubleContainer.
    void addBubbleContainer(engine::Transform& t);
    /// Null when none was set or its object is gone.
    engine::Transform* getBubbleContainer() const;

    // [SECTION] Lookups -------------------------------------------------------------------

    const std::vector<engine::Handle<characters::Player>>& allPlayer() const { return players; }
    /// Registry length, dead entries included.
    int allPlayerCount() const { return static_cast<int>(players.size()); }
    const std::vector<engine::Handle<guards::EvilGard>>& allEvilGard() const { return gards; }
    /// The player at currentPlayerIndex; none when the index is negative or past the squad.
    /// A dead member stays current until a switch chooses another.
    engine::Handle<characters::Player> currentPlayer() const;
    /// Live registered players whose isDead is false.
    int playersAliveCount() const;
    /// No live registered player has isDead false; true for an empty squad.
    bool AllPlayersDied() const;
    /// Every live platform whose PlatformCode is `code`, in registration order (a new list).
    std::vector<engine::Handle<mechanisms::PlatformMoveCtr>> findPlatformsByCode(int code) const;
    /// The first of findPlatformsByCode only, or an empty list.
    std::vector<engine::Handle<mechanisms::PlatformMoveCtr>> findOnePlatformsByCode(int code) const;
    /// A copy of the `pathing` of the scene path under `pathId`; empty when the id is not
    /// registered or its object is gone.
    std::vector<engine::Vec3> getMapPaths(const std::string& pathId) const;
    /// A copy of the level-file waypoints under `pathId`; empty when the id is not known.
    std::vector<engine::Vec3> getGuardPathsFromMap(const std::string& pathId) const;
    GameMode CurrentPlayMode() const { return currentplayMode; }
    /// Always none; in construction mode the follow camera then heads for the origin.
    engine::Handle<engine::GameObject> GetMapLastObject() const { return {}; }

    // [SECTION] Current character ---------------------------------------------------------
    // The switches choose the direct-control character (currentPlayerIndex) and do nothing
    // when the squad has no member at that index. playerSelected chooses the planning member
    // (m_currentHumain); the two are not kept in step.

    void switchToBlackPlayer();   ///< index 0
    void switchToWhitePlayer();   ///< index 1
    void switchToBluePlayer();    ///< index 2
    void switchToYellowPlayer();  ///< index 3
    /// m_Camera follows the member's transform and the member becomes m_currentHumain.
    void playerSelected(orders::Humain& selected);
    /// playerSelected of entry `index` of m_MapLoader's players. A missing loader, an index
    /// outside its list or a gone member is logged and ignored.
    void playerSelected(int index);
    /// The index of `member` among m_MapLoader's players (the squad list's order); -1 when
    /// there is no loader or it is not among them.
    int squadIndexOf(const orders::Humain& member) const;
    /// Sets executeAction = `flag` on entry `index` of m_MapLoader's players; failures as
    /// for playerSelected(index).
    void playerExceuteUIActionToggled(int index, bool flag);

    // [SECTION] Relays --------------------------------------------------------------------
    // The order relays act on m_currentHumain and do nothing when there is none or its
    // object is gone.

    void standAction();   ///< addStandTask
    void StopAction();    ///< addStopTask
    void LookAction();    ///< addLookTask
    void CrouchAction();  ///< addCrouchTask
    void walkAction();    ///< AddWalkAction

    /// callGuard of the current player, if there is one.
    void callGuard();
    /// removeSmokeGrenad(gd) on every live registered player; `gd` is the grenade's object.
    void removeSmokeGrenadFromAllPlayers(const engine::Handle<engine::GameObject>& gd);
    /// Forwarded to gameControler; logged and dropped while there is none.
    void addPalyerToGoal(characters::Player& p);
    void removePalyerToGoal(characters::Player& p);
    /// mapClicked(postion, false) of mapMakerWFC: a construction click always places a block,
    /// but never in a cell a squad member stands in (refused with a log line naming him).
    /// Logged and dropped while there is no loader.
    void mouseMapClicked(engine::Vec3 postion);

    // [SECTION] Modes and scrolling -------------------------------------------------------

    void SwitchToMakeMode() { currentplayMode = GameMode::Make; }
    void SwitchToPlayMode() { currentplayMode = GameMode::Play; }
    /// World direction of the screen-edge scroll: the first set flag in the order left
    /// (-1, 0, 0), right (1, 0, 0), top (0, 0, 1), bottom (0, 0, -1); (0, 0, 0) for none.
    engine::Vec3 scrollScreen() const;

    // [SECTION] State ---------------------------------------------------------------------
    // Written directly by their owners: levelDone by the outcome rules, the zoom values by
    // the camera controls, the single references by the components they name.

    GameMode currentplayMode = GameMode::Play;
    /// Index into players of the direct-control character; -1 = none.
    int currentPlayerIndex = -1;
    /// Squad in registration order: 0 Black, 1 White, 2 Blue, 3 Yellow.
    std::vector<engine::Handle<characters::Player>> players;
    std::vector<engine::Handle<guards::EvilGard>> gards;
    float CameraZoomOut = 5.0f;
    float MaxZoomOut = 5.0f;
    /// The level loader of the current level scene.
    engine::Handle<level::MapMakerWFC> mapMakerWFC;
    /// Ground point of the last planning click.
    engine::Vec3 lastMapClicked{0.0f};
    bool isLastMapClicked = false;
    /// Map clicks build blocks instead of giving orders; nothing in the game changes it.
    bool constructionMode = true;
    /// The squad-list loader whose players the index-based selection uses.
    engine::Handle<level::MapLoader> m_MapLoader;
    engine::Handle<camera::InGameMainCamera> m_Camera;
    /// The pointer is over an order or squad-list control; map clicks are ignored.
    bool UI_AboutToInteract = false;
    /// The pointer rests on that screen-edge scroll area.
    bool Ui_LeftScreenScroll = false;
    bool Ui_RightScreenScroll = false;
    bool Ui_TopScreenScroll = false;
    bool Ui_BottomScreenScroll = false;
    /// The planning member that receives orders.
    engine::Handle<orders::Humain> m_currentHumain;
    engine::Handle<camera::cameraFollow> camera_follow;
    /// The object whose transform parents the guards' speech bubbles.
    engine::Handle<engine::GameObject> bubleContainer;
    engine::Handle<GameControler> gameControler;
    std::vector<engine::Handle<mechanisms::PlatformMoveCtr>> platforms;
    /// The level has ended, won or lost.
    bool levelDone = false;
    /// The level scene was started from the level menu.
    bool isTrainingLevel = false;
    /// That level's number, 0 to 6; -1 before any.
    int trainingLevelIndex = -1;
    std::vector<engine::Handle<EndGoal>> endGoals;
    std::vector<engine::Handle<characters::WeaponPickup>> pickups;
    std::vector<engine::Handle<mechanisms::SecurityCamera>> securityCameras;
    /// Scene-authored patrol paths by id, ordered by id.
    std::map<std::string, engine::Handle<level::MapPathId>> mapGuardPaths;
    /// Patrol paths of the loaded level file by id.
    std::map<std::string, std::vector<engine::Vec3>> guardPathsFromMap;

private:
    // Only the world makes and destroys its hub.
    friend class engine::World;
    explicit InGameManager(engine::World& world);
    ~InGameManager() = default;

    engine::World& world_;
};

/// The hub of the component's own world: `*InGameManager::GetInstance(component.world())`,
/// for a component that talks to the hub often. The component must be attached to an object.
InGameManager& hub(const engine::Component& component);

}  // namespace game
