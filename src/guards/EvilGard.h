#pragma once
// A guard: its routes, what a squad member's attacks, noise and gunpoint orders do to it,
// and its order queue. Patrol, perception and presentation are added here and in the
// guard's other sources.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/WeaponType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "guards/CommandedTask.h"
#include "guards/GuardCommandTaskType.h"
#include "guards/LaserSoldiersColor.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine
namespace characters {
class Player;
}
namespace nav {
class Path;
}

namespace guards {

class EvilGard : public engine::Component {
public:
    enum class GuardState : std::int32_t {
        Nothing = 0,  ///< handled exactly like Patrol
        Commanded = 1,
        Patrol = 2,
        Combat = 3,
        PathingToPlayer = 4,
        PathingToPlayerBlind = 5,  ///< walking toward a heard noise
        PathingBackToPatrol = 6,
        Sleep = 7,
        GracePeriod = 8,
        Dead = 9,
        HoldedGunPointStop = 10,
        HoldedGunPointWalk = 11,
        InspectLocation = 12,
        ReturnToPosition = 13,
    };

    GuardState guardState = GuardState::Patrol;
    /// The uniform's colour; the level loader sets it from the level file.
    LaserSoldiersColor soldiersColor = LaserSoldiersColor::Green;
    /// The id of the patrol path this guard walks; the loader sets it when the file names one.
    std::string mapPathId;
    float gravity = 9.0f;  ///< units/s², fall acceleration

    // [SECTION] Routes ----------------------------------------------------------------------

    /// The waypoints being followed (chase, noise, way back); the first is the next one.
    std::vector<engine::Vec3> subPathsToPlayer;
    /// A request of this guard is queued or running.
    bool pathCalculating = false;
    /// A result has arrived and not yet been used.
    bool pathCalculated = false;
    /// Engine fixed time of the last request or completion, seconds.
    float lastTimePathCalculated = 0.0f;
    /// Where a squad member was last seen: the chase destination.
    engine::Vec3 lastPlayerPosition{0.0f};
    /// Where a noise was last heard: the noise destination.
    engine::Vec3 lastTimeHeardPlayerPosition{0.0f};
    /// A destination changed since the last chase or noise request.
    bool lastPlayerPostionChanged = false;
    /// Where the guard last was while patrolling: the destination of the way back.
    engine::Vec3 lastPatrolPosition{0.0f};

    /// Requests a chase route to `lastPlayerPosition`, unless a request is out, a result
    /// is unused or the destination has not changed since the last request.
    void findPath();
    /// The same for the noise destination `lastTimeHeardPlayerPosition`.
    void findSoundPath();
    /// Requests the way back to `lastPatrolPosition`.
    void requestPathToLastPatrolPosition();
    /// The completion handler of every request above: takes the waypoints of a good
    /// result, logs a bad one, and frees the queue.
    void processPathDone(const std::shared_ptr<nav::Path>& path);

    // [SECTION] Hits --------------------------------------------------------------------------

    /// The guard's eyes (origin of its sight; squad members measure gunpoint reach to it)
    /// and the point squad members aim their shots and gunpoint check at.
    engine::Handle<engine::GameObject> eyePosition;
    engine::Handle<engine::GameObject> playerAimAtThis;
    /// The body tipped over when the guard falls.
    engine::Handle<engine::GameObject> DeathBodyToRotate;
    characters::WeaponType lastHitWeapon = characters::WeaponType::None;
    bool isAlerted = false;
    float sleepStartTime = 0.0f;
    float sleepTime = 0.0f;
    engine::Vec3 positionBeforeFall{0.0f};
    engine::Vec3 DeathBodySavedRotation{0.0f};

    /// A squad member's attack with `weapon`: bare hands put the guard to sleep for 20 s,
    /// the knife kills it after 0.3 s, the sleep gun puts it to sleep for 60 s, the rifle
    /// kills it at once; a grenade does nothing.
    void takeAshot(characters::WeaponType weapon);

    // [SECTION] Orders ------------------------------------------------------------------------

    /// The queue, first in first out.
    std::deque<CommandedTask> commandedTaskList;
    /// Kind of the last entry taken from the queue.
    GuardCommandTaskType LastGuardCommandTaskType = GuardCommandTaskType::Nothing;
    /// A held guard is released after this long without a new order, seconds.
    float commandedTaskTimeOut = 5.0f;
    float commandedTime = 0.0f;
    engine::Vec3 commandedTaskStartPosition{0.0f};
    /// Base delay of the answer sequences, seconds.
    float commandTaskSoundDelay = 0.5f;
    bool newStopOrder = false;

    /// A noise at `position` reaches the guard: it will pause, answer and go there, unless
    /// it is already on its way to a noise or about to be.
    void playerCalled(engine::Vec3 position);
    /// A squad member holding the guard pressed stop: the answer the member speaks to
    /// (Stop, Walk, OpenDoor, OpenDoorNo, or Nothing when the order is ignored).
    virtual GuardCommandTaskType GunPointOrder(characters::Player& player);
    void GunPointOrderTurnLeft(characters::Player& player);
    void GunPointOrderTurnRight(characters::Player& player);

    /// Called by the hub's retry, last of all registries.
    virtual void gameRetry() {}  // filled in with the guard's behaviour: back to its patrol

    // [SECTION] Read by the presentation ------------------------------------------------------

    /// Decoration in the main menu: it only animates and shows its weapon, and does not
    /// register with the hub.
    bool displayMainMenu = false;
    float walkSpeed = 2.2f;  ///< units/s, patrol and order walking speed
    bool printDebug = false;
    /// The guard has fired its first shot in this attempt; stays true.
    bool canFire = false;
    /// The guard's y at its last active frame step; the fallen body sinks from there.
    float initialHeight = 0.0f;
    /// The guard's collider and mover, on the same object; taken at start.
    engine::CharacterController* ct = nullptr;

    // [SECTION] Presentation ------------------------------------------------------------------

    engine::Animator* animator = nullptr;  ///< looked up at start
    /// Animation name last applied; "idle" is none of the animator's booleans set.
    std::string lastAnimation = "idle";
    /// A shot was fired and the firing clip should restart.
    bool restartFireAnimation = false;
    /// The weapon held raised and the weapon at rest.
    engine::Handle<engine::GameObject> AimWeapon;
    engine::Handle<engine::GameObject> RestWeapon;
    float downAfterDeath = 1.0f;  ///< units the fallen guard sinks
    /// Holder of the colour variants: children whose names contain a colour word.
    engine::Handle<engine::GameObject> colorSoldier;
    /// Holder of the guard's own body pieces.
    engine::Handle<engine::GameObject> originalGeoRoot;
    /// The colour variant chosen at start.
    engine::Handle<engine::GameObject> currentObject;

    /// Chooses the animation from speed, alert and state and sets its animator boolean.
    void doAnimation();
    /// Sets the six animator booleans false.
    void goToIdle();
    /// The raised weapon while alerted, the resting one otherwise.
    void doWeopenDisplay();
    /// Every frame of a dead or knocked-out guard: sinks it and tips its body over.
    void matchDeathToGround();
    /// Once at start: the guard's body takes the materials of its colour's variant.
    void AddSoldierColorMaterialV2();

    /// The word a colour variant's name carries: "Green" … "White"; empty for a value
    /// outside the six (which matches the first variant).
    static std::string_view colorWord(LaserSoldiersColor color);
    /// Names of the pieces under `originalGeoRoot` (and in each variant) whose materials
    /// colour the figure's torso, legs and chest band.
    static constexpr const char* kBodyPiece = "Body";
    static constexpr const char* kLegsPiece = "Legs";
    static constexpr const char* kBandPiece = "Band";

protected:
    /// A guard registers with the game hub when it is created.
    void awake() override;
    /// Filled in with the guard's behaviour; for now it only falls onto the floor.
    void update() override;

private:
    // Queues a route from the guard's position; false (and nothing queued) without a queue.
    bool queuePath(engine::Vec3 destination);
    bool queueChasePath(engine::Vec3 destination, bool logRequest);
    void appendTask(GuardCommandTaskType type, double delay = 0.0, const char* text = nullptr);
    void sleepFor(float seconds);

    float fallSpeed_ = 0.0f;
};

}  // namespace guards
