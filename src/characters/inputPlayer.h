#pragma once
// The controls of a squad member: input, movement relative to the camera, crouch, climb,
// ground test, death, trigger contacts, and the member's side of fighting (fire, the
// grenade throw, gunpoint and its orders). Every member runs the same frame step; only the
// hub's current player takes input.
//
// Input comes from the engine's input service: the named axes and buttons (keyboard, game
// pad), the on-screen joystick, which adds to the axes, and the on-screen A (fire) and B
// (crouch) buttons.

#include "characters/PlayerState.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Template.h"

namespace engine {
class AudioSource;
class CharacterController;
}  // namespace engine
namespace guards {
class EvilGard;
}  // namespace guards
namespace mechanisms {
class LaserCloser;
class PlatformMoveCtr;
}  // namespace mechanisms

namespace characters {

class Player;

/// What a press of fire would do now, timing aside (fireAim()).
struct FireAim {
    /// The guard the member would turn to; null when none is in reach and close to the
    /// facing.
    guards::EvilGard* target = nullptr;
    /// The guard the blow or shot would reach once turned; null when it would miss (a wall
    /// or another body in the way), when there is no target, or when the weapon cannot be
    /// used (no ammunition, bare hands or the knife crouched). It may be another guard
    /// than the target: the one that stands in the line of fire.
    guards::EvilGard* struck = nullptr;
};

class inputPlayer : public engine::Component {
public:
    // [SECTION] Tuning --------------------------------------------------------------------

    float walkSpeed = 1.2f;                   ///< units/s
    float sneakSpeed = 0.8f;                  ///< units/s, crouched
    float RunSpeed = 3.6f;                    ///< units/s
    float gravity = -20.0f;                   ///< units/s², while airborne
    float animationTimeClimb = 0.7f;          ///< s
    float standUpOffsetAdjustement = -0.22f;  ///< units, applied when standing up
    float downAfterDeath = 1.15f;             ///< units the body sinks after death
    float callGuardRunRange = 1.98f;          ///< units within which running is heard
    float attackGracePeriod = 0.7f;           ///< s between attacks; length of the firing state
    float maxShootDistance = 8.0f;            ///< reach of sleep gun, rifle and grenade
    float maxHandHitDistance = 1.5f;          ///< reach of the knife; bare hands 0.2 less
    float maxGunPointDistance = 2.0f;         ///< reach of holding a guard at gunpoint
    float maxAngleCorrectionFiring = 12.5f;   ///< degrees a target may be off the facing
    /// A figure of the main menu: takes no input.
    bool displayMainMenu = false;

    // [SECTION] Scene references ----------------------------------------------------------

    /// The visible model, lowered while crouched.
    engine::Handle<engine::GameObject> PlayerSkin;
    /// The body that sinks after death.
    engine::Handle<engine::GameObject> bodyToRotate;
    engine::Handle<engine::AudioSource> runningAudio;
    engine::Handle<engine::AudioSource> rifleOneShot;
    engine::Handle<engine::AudioSource> gunOneShot;
    engine::Handle<engine::AudioSource> knifOneShot;
    engine::Handle<engine::AudioSource> kickOneShot;
    engine::Handle<engine::AudioSource> StopAudio;
    engine::Handle<engine::AudioSource> GoAudio;
    engine::Handle<engine::AudioSource> OpenComeOn;
    engine::Handle<engine::AudioSource> MakeItQuick;
    /// The rifle's muzzle flash, copied under sparkHolder for each shot.
    engine::Template muzzleSpark;
    engine::Handle<engine::GameObject> sparkHolder;

    // [SECTION] State ---------------------------------------------------------------------

    PlayerState state = PlayerState::Normal;
    engine::CharacterController* ct = nullptr;
    Player* pl = nullptr;
    engine::Vec3 mouveDirection{0.0f};   ///< units/s
    engine::Vec3 walkSpeedVector{0.0f};  ///< this frame's input after the camera mapping
    float effectiveSpeed = 0.0f;
    bool grounded = false;
    double lastTimeGrounded = -10.0;  ///< engine fixed time
    bool isCrouched = false;
    /// Crouch and stand-up requests, served at the next frame step.
    bool Crouche = false;
    bool StandUp = false;
    float characterControlerHieght = 0.0f;
    engine::Vec3 characterControlerCenter{0.0f};
    /// How far above the floor he stands on the member's origin is, standing or crouched:
    /// a crouch shrinks the capsule toward its centre and the controller lifts him by as
    /// much as its bottom rose. Known once the controls have started.
    float heightAboveFloor(bool crouched) const;
    bool isClimbing = false;
    float lastTimeClimb = 0.0f;  ///< engine fixed time
    engine::Vec3 endClimbPos{0.0f};
    /// World height of bodyToRotate at the last living frame step.
    float initialHeight = 0.0f;
    /// This member is the hub's current player; recomputed each frame step.
    bool selectedPlayer = false;
    /// Toggled and shown by the control panel.
    bool agressive = false;
    float lastTimeAttack = 0.0f;  ///< engine fixed time of the last attack
    bool grenadThrown = false;
    /// The guard held at gunpoint.
    engine::Handle<guards::EvilGard> gunPointGuard;
    bool firstGuardSayNo = false;
    /// Latches set by the control panel's buttons, served by the frame step.
    bool btnStopClicked = false;
    bool btnLeftClicked = false;
    bool btnRightClicked = false;
    bool btnCloseLaser = false;
    /// Edge detection of the on-screen buttons.
    bool AButtonClicked = false;
    bool BButtonClicked = false;
    bool AButtonReleased = true;
    bool BButtonPressed = false;
    engine::Handle<mechanisms::PlatformMoveCtr> platformMoveCtr;
    engine::Handle<mechanisms::LaserCloser> laserCloser;
    bool die = false;
    float dieTime = 0.0f;
    /// The flash of the last rifle shot while it shows.
    engine::Handle<engine::GameObject> muzzleFlash;
    /// Frame time of the last move heard as running, s; negative before any.
    double lastRunNoiseTime = -1.0;

    // [SECTION] Operations ----------------------------------------------------------------

    /// Begins a climb onto the block ahead; the control panel's climb button calls it.
    void startClimb();
    /// No block above the crouched member's head.
    bool canStandUp() const;
    /// Moves the capsule down a little and back: did it touch ground?
    bool IsGroundedV2();
    /// One frame of movement; without input the member only falls and keeps its speed.
    void doMouve(bool takeInput);
    /// The last move is fast enough to be heard: its horizontal speed is above walkSpeed
    /// + 0.3. A move with input makes running noise (attractGuard(callGuardRunRange)) then.
    bool isRunning() const;
    /// This frame's move made running noise.
    bool madeRunningNoise() const;
    void triggerDie();
    /// The control panel's next-weapon button: the next weapon, unless the member attacked
    /// within the grace period.
    void doSwitchWeopen();
    /// The weapon in hand can be used: it has ammunition, and bare hands and the knife
    /// cannot be used crouched.
    bool canUseCurrentWeapon(const Player& player) const;
    /// The fire step's own choice, asked without firing: for the current member taking
    /// input, the guard a press would turn him to and the guard it would hit, by the same
    /// reach, angle, weapon and line-of-fire tests; nothing for any other member, a dead or
    /// climbing one, or before the level has started. The grace period between attacks is
    /// left out, so the answer holds steady through an attack. Changes nothing and logs
    /// nothing; the target mark and the A button's label read it every GUI pass.
    FireAim fireAim() const;
    bool isFireGracePeriodDone() const;
    bool isGrenadReadyToThrow() const;
    bool isFireGracePeriodDoneAnimation() const;
    /// Called by the hub's retry, after the member's Player.
    virtual void gameRetry();

protected:
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    float now() const;
    void serveCrouch();
    void climbStep();
    void sinkBody();
    void readScreenButtons();
    void serveKeys();
    void stepByState();
    void speedUpFall(float dt);
    void fallWhileFiring();
    // Fighting, in inputPlayerFire.cpp.
    void checkForGunPoint();
    void doGunPointOrders();
    void doFire();
    void doFiringTimeline();
    void endShot();
    /// With `reportOffAngle`, a guard in reach but off the facing is written to the log.
    guards::EvilGard* chooseTarget(bool reportOffAngle) const;
    void turnTowards(const guards::EvilGard& target);
    /// The guard a blow or shot at `target` reaches from `muzzle`, if any.
    guards::EvilGard* struckBy(const guards::EvilGard& target, engine::Vec3 muzzle) const;
    bool takesFireInput() const;
    void playAttackEffect();
    engine::Vec3 headPoint() const;
    engine::Vec3 offsetTo(const guards::EvilGard& guard) const;
    engine::Vec3 muzzlePoint() const;
    engine::Vec3 muzzlePointFacing(const guards::EvilGard& target) const;
    engine::GameObject* firstHit(engine::Vec3 from, engine::Vec3 to, float length) const;
    engine::GameObject* shotHit(const guards::EvilGard& target, engine::Vec3 muzzle) const;
};

}  // namespace characters
