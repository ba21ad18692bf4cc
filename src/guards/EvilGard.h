#pragma once
// A guard: its state machine and patrol, its routes, what a squad member's attacks, noise
// and gunpoint orders do to it, and its order queue. Sources by concern: EvilGard.cpp
// (start, frame step, patrol, retry), EvilGardMovement.cpp (waypoints, inspection, edges,
// gravity, laser gates), EvilGardHits.cpp (hits and sleep), EvilGardOrders.cpp (orders),
// EvilGardPaths.cpp (routes), EvilGardBubble.cpp (speech bubble), EvilGardTrace.cpp.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/WeaponType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "guards/CommandedTask.h"
#include "guards/GuardCommandTaskType.h"
#include "guards/LaserSoldiersColor.h"

namespace engine {
class Animator;
class AudioSource;
class CharacterController;
}  // namespace engine
namespace characters {
class Player;
}
namespace nav {
class Path;
}
namespace mechanisms {
class LaserGateOpener;
}

namespace guards {

class Chatbubble3D;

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
    LaserSoldiersColor soldiersColor = LaserSoldiersColor::White;
    /// The id of the patrol path this guard walks; the loader sets it when the file names one.
    std::string mapPathId;
    float gravity = 9.0f;  ///< units/s², fall acceleration

    // [SECTION] Patrol ----------------------------------------------------------------------
    // Designer-set tuning first, then the guard's own state.

    /// May patrol; set at start when the guard has a path id.
    bool canPatrol = false;
    /// After the last point go on with the first; otherwise walk the path back and forth.
    bool loopPatrol = false;
    float waitTime = 2.0f;  ///< s, pause at each reached path point
    /// A path point or waypoint counts as reached within this distance, units.
    float minDistanceToReachDestination = 0.3f;
    float RunSpeed = 2.7f;  ///< units/s, along waypoints (chase, noise, way back)
    /// May follow waypoints at all.
    bool canChasse = true;

    /// Patrol points; [0] is the guard's own position at start. None without a path id.
    std::optional<std::vector<engine::Vec3>> paths;
    /// Index in paths of the point being walked to.
    int currentIndex = 0;
    /// +1 or -1: the direction of travel along paths.
    int incDec = 1;
    bool patrolWaiting = false;
    double waitTimeStart = 0.0;  ///< engine fixed time the pause began, s
    /// Distance to the current target: the nearer of the feet and 0.33 above them.
    float distanceToDestination = 0.0f;
    /// Position and Euler angles when made and again at start, restored by a retry.
    engine::Vec3 startPosition{0.0f};
    engine::Vec3 startAngles{0.0f};
    bool grounded = true;
    /// Fall velocity, units/s; only y is ever non-zero.
    engine::Vec3 mouveDirection{0.0f};
    float arrivedTimeInspect = 0.0f;  ///< s, arrival at an inspected place
    bool lookedLeft = false;
    bool lookedRight = false;
    /// The laser gate whose trigger volume the guard stands in, or none.
    engine::Handle<mechanisms::LaserGateOpener> laserGateOpener;
    /// Seeded at start from the wall clock's milliseconds; draws the gate answers.
    engine::Random m_random;

    /// How long a patrol step may walk at its point without getting anywhere before the
    /// guard asks for a route to it instead (a wall in the way), s; designer-set.
    float patrolBlockedTime = 2.0f;
    /// Where the patrol step last got to, and when (engine fixed time, s); a new point, a
    /// pause or a frame without a patrol step (the guard did something else) starts them
    /// over.
    engine::Vec3 patrolMovedFrom{0.0f};
    double patrolMovedTime = 0.0;
    int patrolMovedIndex = -1;
    std::int64_t patrolStepFrame = -1;

    /// One patrol step: waits at a reached point, then walks to the next one; a guard whose
    /// walk gets it nowhere for patrolBlockedTime asks for a route there (the way back,
    /// PathingBackToPatrol). Nothing without canPatrol or with fewer than two points.
    void doPatrol();
    /// Walks the waypoints at RunSpeed, dropping each one reached; with `recalculate`, an
    /// emptied list still short of lastPlayerPosition asks for a new chase route.
    void followSubPositions(bool recalculate);
    /// Walks the way back to lastPatrolPosition, asking for it first; Patrol on arrival.
    void followPathToLastPatrolPostion();
    /// Looks about at a noise's place: right at 1.5 s, round at 3 s, back at 4.5 s.
    void inspectLocation();
    /// The grid has no cell just ahead of and below the feet.
    bool isAboutToFall();
    /// Falls while nothing is below, at most 20 units/s.
    void doGravity();
    /// The capsule touches ground just below; the guard does not move.
    bool IsGroundedV2();

    // [SECTION] Perception ------------------------------------------------------------------

    // Designer-set tuning.
    /// How far the guard sees, from its eyes to a member's head; also the rays' length.
    float seeDistance = 8.0f;
    /// Full opening of the view cone at the guard, degrees; it narrows by one degree per
    /// unit of horizontal distance (see sightLimit).
    float seeAngle = 75.0f;
    /// Least time between two shots, s.
    float gracePeriod = 1.5f;
    /// A guard that sees a member calls the other guards within this radius, units.
    float guardDistanceToCall = 5.0f;
    /// The muzzle flash, shown under sparkHolder at each shot, and the shot's sound.
    engine::Template muzzleSpark;
    engine::Handle<engine::GameObject> sparkHolder;
    engine::Handle<engine::AudioSource> rifleOneShot;

    // The guard's own state.
    /// A member is seen in this frame and the reaction delay is over.
    bool canSeePlayer = false;
    /// Consecutive frame steps in which a squad member passed the sight test.
    int canSeePlayetCount = 0;
    /// The count at which the guard reacts: the sighting of every frame from then on.
    static constexpr int kSightFramesToReact = 10;
    /// The member last seen: the one the guard fights and follows.
    engine::Handle<characters::Player> chassingPlayer;
    /// Engine fixed time of the last sighting, s; kNeverSaw before the first. A guard
    /// alerted by a blow or a noise before it ever saw a member has lost no one, so it
    /// has no chase to run.
    float lastTimeSawPlayer = kNeverSaw;
    static constexpr float kNeverSaw = -1.0e9f;
    /// Engine fixed time the guard turned to a noise, s.
    float lastTimeHeardPlayer = 0.0f;
    /// Least time since the last route result before a new chase route is asked for, s.
    float recalculateDelayTime = 1.5f;
    /// The first combat frame has been; never cleared, not even by a retry.
    bool justSaw = false;
    /// Time of that first combat frame; never changed afterwards.
    float sawTime = 0.0f;
    /// Time of the last shot; 0 before the first.
    float lastTimefire = 0.0f;
    /// Values of the last combat step, for inspection.
    bool sawLongEnough = false;
    bool firedLongEnought = false;
    float diff = 0.0f;
    float currentTime = 0.0f;
    /// Values of the last sight test, for inspection.
    float debugDistance = 0.0f;
    float debugAngle = 0.0f;
    float debugCompute = 0.0f;
    std::string debugPlayerTag;

    /// The sight test over the hub's squad in order; sets chassingPlayer when it sees one.
    bool checkForEnemy();
    /// The sight step of every active frame: the 10-frame count, the sighting (alert,
    /// the call to nearby guards, combat), the chase after losing sight, the weapon
    /// display, the order step, and the end of an empty chase or way back.
    void doEnemies();
    /// Combat and GracePeriod: one second before the first shot, gracePeriod between shots.
    void doCombat();
    /// Turns toward chassingPlayer horizontally; nothing without one.
    void lookAtPlayer();
    /// The shot's flash at the muzzle and its sound.
    void doBulletVFX();
    /// A noise at chassingPlayer's position for every other guard within
    /// guardDistanceToCall of `me`.
    void attractGuardsExceptOne(const EvilGard& me, const characters::Player& target);
    /// PathingToPlayerBlind: turns to the noise for 1.5 s, asks for the noise route, walks
    /// it, then inspects the place.
    void followPlayerSoundPosition();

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

    // [SECTION] Speech bubble ---------------------------------------------------------------

    /// Text above the head; empty hides the bubble.
    std::string bubbleCurrentText;
    /// Template of the bubble and where it stands (above the head); designer-set.
    engine::Template bubbleModel;
    engine::Handle<engine::GameObject> bubbleLocation;
    /// This guard's bubble, made on first use.
    engine::Handle<engine::GameObject> chatbubble3D;
    engine::Handle<Chatbubble3D> chatbubble3DComponant;

    /// Shows bubbleCurrentText at bubbleLocation; `haveExclmationMark` false hides the mark.
    void doBubble(bool haveExclmationMark);
    /// The voice step of every active frame.
    void doAudio();

    // [SECTION] Lifecycle -------------------------------------------------------------------

    /// Called by the hub's retry, last of all registries: back to the start, standing.
    virtual void gameRetry();
    /// The guard's fields for the frame's trace line.
    void writeTrace(nlohmann::ordered_json& entry) const;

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
    /// The voice a HoldOnSound order plays ("Hold on"), from the guard's position.
    engine::Handle<engine::AudioSource> HoldOn;
    /// "Oki", played by an OkiSound order: the guard agrees to a member's order.
    engine::Handle<engine::AudioSource> OkiAudio;
    /// "I go", played by an IGoSound order: a held guard sets off again.
    engine::Handle<engine::AudioSource> IGoAudio;
    /// "Stop", the voice clip the name "StopAudio" plays.
    engine::Handle<engine::AudioSource> StopAudio;
    /// "No", played by a NoSound order: the guard refuses to open its gate.
    engine::Handle<engine::AudioSource> NoAudio;
    /// Name of the clip the next voice step plays ("OkiAudio", "IGoAudio", "StopAudio",
    /// "NoAudio", "HoldOn"); empty for none.
    std::string audioPlay;
    /// The clip the last voice step played, for the trace; empty before any.
    std::string lastAudioPlayed;
    /// A stop order came while the guard was walking at gunpoint: the walk ends now.
    bool newStopOrder = false;

    /// The entry being executed, or none.
    std::optional<CommandedTask> currentCommandedTask;
    /// Engine fixed time a knife death is due, s; negative when none is pending.
    double knifeDeathDue = -1.0;

    /// The order step: takes the next entry, executes it, holds the queue for its delay.
    void doCommandedTasks();
    /// A sighting drops every entry and the current one; a knife death still comes, due
    /// when it was.
    void dropCommandedTasks();

    /// A noise at `position` reaches the guard: it will pause, answer and go there, unless
    /// it is already on its way to a noise or about to be.
    void playerCalled(engine::Vec3 position);
    /// A squad member holding the guard pressed stop: the answer the member speaks to
    /// (Stop, Walk, OpenDoor, OpenDoorNo, or Nothing when the order is ignored).
    virtual GuardCommandTaskType GunPointOrder(characters::Player& player);
    void GunPointOrderTurnLeft(characters::Player& player);
    void GunPointOrderTurnRight(characters::Player& player);
    /// Held where it stands (the behaviour of HoldedGunPointStop).
    void GunPointOrderStop();
    /// Straight ahead at walkSpeed for 2.75 s, never over an edge, then stopped again by a
    /// trailing Stop entry (the behaviour of HoldedGunPointWalk).
    void GunPointOrderWalk();
    /// Stops every voice clip of the guard that is sounding.
    void StopAllaudio();
    /// How long a gunpoint walk lasts, s.
    static constexpr double kGunPointWalkSeconds = 2.75;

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
    /// How long a shot shows the firing pose, s: the shot sends the guard back toward its
    /// patrol at once, and without this nobody would see who fired.
    float firePoseTime = 0.5f;
    /// Engine fixed time until which the firing pose shows; negative before any shot.
    double firePoseUntil = -1.0;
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

    /// How near the guard is to reacting, 0 to 1: its sight count over the count it reacts
    /// at, so 1 from the reacting frame on while it keeps seeing; 0 while it sees no one,
    /// and while it lies dead or sleeps (whatever count it fell with). Only shown; no rule
    /// reads it.
    double detectionMeter() const;
    /// Chooses the animation from speed, alert and state and sets its animator boolean.
    void doAnimation();
    /// Sets the six animator booleans false.
    void goToIdle();
    /// The raised weapon while alerted, the resting one otherwise.
    void doWeopenDisplay();
    /// Every frame of a dead or knocked-out guard: sinks it and tips its body over.
    void matchDeathToGround();
    /// Once at start: the guard's body takes the materials of its colour's variant, the
    /// first child of colorSoldier whose name holds the colour's name (guards::colorInfo).
    void AddSoldierColorMaterialV2();

    /// Names of the pieces under `originalGeoRoot` (and in each variant) whose materials
    /// colour the figure's torso, legs and chest band.
    static constexpr const char* kBodyPiece = "Body";
    static constexpr const char* kLegsPiece = "Legs";
    static constexpr const char* kBandPiece = "Band";

protected:
    /// A guard registers with the game hub when it is created.
    void awake() override;
    /// The frame step: the dispatch over the guard's state.
    void update() override;
    /// Before the first frame: takes its start place, controller, animator and path.
    void start() override;
    /// Entering or leaving a laser gate's trigger volume.
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    // Queues a route from the guard's position; false (and nothing queued) without a queue.
    bool queuePath(engine::Vec3 destination);
    bool queueChasePath(engine::Vec3 destination, bool logRequest);
    void appendTask(GuardCommandTaskType type, double delay = 0.0, const char* text = nullptr);
    void sleepFor(float seconds);

    // The parts of the frame step.
    void activeStep();
    void stateBehaviour();
    void sleepStep();
    void advancePatrolIndex();
    // Whether the patrol step has walked at its point for patrolBlockedTime without getting
    // anywhere; a pause or a new point starts the watch over.
    bool patrolBlocked(double now);
    // Turns to look at `target` with its y replaced by the guard's own.
    void lookAtHorizontally(engine::Vec3 target);
    // The nearer of the feet and 0.33 above them, to `target`.
    float distanceTo(engine::Vec3 target) const;
    // Forward at `speed` unless at an edge, then the gate rule.
    void walkForward(float speed);
    void laserGateRule();
    void executeTask(CommandedTask& task);
    // The animation `chosen` by speed, alert and state, or the firing pose while a shot's
    // moment lasts.
    std::string heldFirePose(const std::string& chosen);
    void executeOrder(CommandedTask& task);
    bool releaseHeldGuard(double now);
    GuardCommandTaskType gateOrder();
};

}  // namespace guards
