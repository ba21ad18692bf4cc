// [SECTION] Frame step   — start, the frame step in its order
// [SECTION] Crouch, climb — the crouch latch, standing room, the climb's glide
// [SECTION] Movement     — ground test, the steered move, the on-screen A and B buttons
// [SECTION] Death        — the die latch and the sinking body
// [SECTION] Triggers     — platforms carrying him, goal areas and gates
// [SECTION] Retry        — back to the start of the level

#include "characters/inputPlayer.h"

#include <algorithm>
#include <cmath>

#include "camera/cameraFollow.h"
#include "characters/Player.h"
#include "characters/calc.h"
#include "characters/grenad.h"
#include "engine/AudioSource.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "level/MapMakerWFC.h"
#include "mechanisms/LaserCloser.h"
#include "mechanisms/LaserGateOpener.h"
#include "mechanisms/PlatformMoveCtr.h"

namespace characters {
namespace {

// An airborne member keeps its horizontal speed this long, then drops straight down.
constexpr double kLedgeTime = 0.2;
// A fall faster than this is reset to kFallReset (not clamped to it).
constexpr float kFallLimit = -20.0f;
constexpr float kFallReset = -7.0f;
constexpr float kCrouchedHeight = 0.76f;

engine::Vec3 crouchedCenter(engine::Vec3 standing) {
    return {standing.x, standing.x / 3.0f, standing.z};
}
constexpr float kRunNoiseMargin = 0.3f;

void pauseIfPlaying(const engine::Handle<engine::AudioSource>& audio) {
    if (audio && audio->isPlaying()) {
        audio->pause();
    }
}

}  // namespace

// [SECTION] Frame step --------------------------------------------------------------------

float inputPlayer::now() const {
    return static_cast<float>(world().time().fixedTime());
}

void inputPlayer::start() {
    ct = getComponent<engine::CharacterController>();
    pl = getComponent<Player>();
    lastTimeAttack = now();
    if (ct != nullptr) {
        characterControlerHieght = ct->height();
        characterControlerCenter = ct->center();
    }
}

void inputPlayer::update() {
    game::InGameManager* hub = game::InGameManager::GetInstance(world());
    if (pl == nullptr || ct == nullptr) {
        return;
    }
    selectedPlayer = hub->currentPlayer() == pl;
    if (pl->isDead) {
        pauseIfPlaying(runningAudio);
        sinkBody();
        return;
    }
    if (!hub->gameStarted()) {
        pauseIfPlaying(runningAudio);
        mouveDirection = engine::Vec3(0.0f);
        return;
    }
    if (!ct->enabled()) {
        ct->setEnabled(true);
    }
    if (bodyToRotate) {
        initialHeight = bodyToRotate->transform().position().y;
    }
    if (isClimbing) {
        climbStep();
        return;
    }
    serveCrouch();
    if (PlayerSkin) {
        PlayerSkin->transform().setLocalPosition(isCrouched ? engine::Vec3(0.0f, -0.5f, 0.0f)
                                                            : engine::Vec3(0.0f));
    }
    if (displayMainMenu) {
        return;
    }
    checkForGunPoint();
    if (selectedPlayer) {
        readScreenButtons();
    }
    if (die) {
        return;
    }
    serveKeys();
    if (!selectedPlayer) {
        grounded = IsGroundedV2();
        doMouve(false);
        return;
    }
    doFire();
    grounded = IsGroundedV2();
    stepByState();
}

// The frame's keys and buttons: the laser panel's button, weapon cycling, the call, the
// crouch toggle and the orders to a guard held at gunpoint.
void inputPlayer::serveKeys() {
    if (btnCloseLaser && selectedPlayer) {
        btnCloseLaser = false;
        if (laserCloser && laserCloser->LaserGateOpener) {
            laserCloser->LaserGateOpener->SwitchOnLasers();
        }
    }
    const engine::Input& input = world().input();
    if (input.getButtonDown("Next")) {
        pl->SelectNextWeapon();
    }
    if (input.getButtonDown("CallGuards")) {
        pl->callGuard();
    }
    BButtonClicked = BButtonClicked || input.getButtonDown("Crouch");
    if (BButtonClicked && selectedPlayer) {
        (isCrouched ? StandUp : Crouche) = true;
    }
    if (gunPointGuard && selectedPlayer) {
        doGunPointOrders();
    }
}

// The current member moves while walking, carrying, pushing or crouched; a shot holds him
// still, or lets him drop where he has no ground; the states nothing enters do nothing.
void inputPlayer::stepByState() {
    switch (state) {
        case PlayerState::Normal:
        case PlayerState::Carry:
        case PlayerState::Push:
        case PlayerState::Crouch:
            doMouve(true);
            break;
        case PlayerState::RifleFire:
            doFiringTimeline();
            fallWhileFiring();
            break;
        default:
            break;
    }
}

// [SECTION] Crouch, climb -----------------------------------------------------------------

// A climb is a 0.7 s glide onto the block ahead, closing in on the end point faster as the
// climb goes on; the frame in which it ends still moves.
void inputPlayer::climbStep() {
    const float elapsed = now() - lastTimeClimb;
    if (elapsed > animationTimeClimb) {
        isClimbing = false;
    }
    const float t = std::clamp(elapsed, 0.0f, 1.0f);
    engine::Transform& body = transform();
    engine::Vec3 p = body.position() + t * (endClimbPos - body.position());
    if (glm::distance(p, endClimbPos) < 0.01f) {
        p = endClimbPos;
    }
    body.setPosition(p);
}

void inputPlayer::serveCrouch() {
    if (Crouche) {
        Crouche = false;
        ct->setHeight(kCrouchedHeight);
        ct->setCenter(crouchedCenter(characterControlerCenter));
        isCrouched = true;
    }
    if (StandUp && isCrouched) {
        StandUp = false;
        if (canStandUp()) {
            // The crouched capsule sits lower than the standing one, so the controller lifts
            // the member when he crouches and the offset takes some of that back. A member
            // who crouched while firing was never lifted, as he does not move then: the
            // standing capsule moves down through the controller, so it stops on the floor
            // instead of sinking into it with every stand-up.
            ct->setHeight(characterControlerHieght);
            ct->setCenter(characterControlerCenter);
            ct->move({0.0f, standUpOffsetAdjustement, 0.0f});
            isCrouched = false;
        }
    }
}

float inputPlayer::heightAboveFloor(bool crouched) const {
    if (ct == nullptr) {
        return 0.0f;
    }
    // A capsule shorter than its width is a ball of its radius.
    const float height = crouched ? kCrouchedHeight : characterControlerHieght;
    const engine::Vec3 centre =
        crouched ? crouchedCenter(characterControlerCenter) : characterControlerCenter;
    return std::max(height * 0.5f, ct->radius()) - centre.y;
}

bool inputPlayer::canStandUp() const {
    level::MapMakerWFC* loader = game::InGameManager::GetInstance(world())->mapMakerWFC.get();
    return loader == nullptr ||
           loader->findCell(transform().position() + engine::Vec3(0.0f, 1.3f, 0.0f)) == nullptr;
}

void inputPlayer::startClimb() {
    isClimbing = true;
    lastTimeClimb = now();
    endClimbPos =
        transform().position() + engine::Vec3(0.0f, 1.0f, 0.0f) + transform().forward() * 0.25f;
    engine::debugLog("startClimb");
}

// [SECTION] Movement ----------------------------------------------------------------------

bool inputPlayer::IsGroundedV2() {
    engine::Transform& body = transform();
    const engine::Vec3 before = body.position();
    const std::uint32_t flags =
        ct->move(engine::Vec3(0.0f, -1.0f, 0.0f) * world().time().deltaTime());
    body.setPosition(before);
    return (flags & engine::CollisionBelow) != 0;
}

void inputPlayer::doMouve(bool takeInput) {
    game::InGameManager* hub = game::InGameManager::GetInstance(world());
    const engine::Input& input = world().input();
    const float dt = world().time().deltaTime();
    walkSpeedVector = engine::Vec3(0.0f);
    if (takeInput) {
        walkSpeedVector.x = input.getAxisRaw("Horizontal") + input.joystick().x;
        walkSpeedVector.z = input.getAxisRaw("Vertical") + input.joystick().y;
    }
    const camera::CameraDirectionType heading = hub->camera_follow
                                                    ? hub->camera_follow->cameraDirection
                                                    : camera::CameraDirectionType::forward;
    walkSpeedVector = calc::fixInputForCameraAngle(walkSpeedVector, heading);

    // The stick's deflection only chooses between the speeds; it never scales them.
    const bool walkMode = input.leftShift() || (hub->gameControler && hub->gameControler->canRun);
    const float deflection = glm::length(walkSpeedVector);
    effectiveSpeed = 0.0f;
    if (deflection > 0.85f) {
        effectiveSpeed = walkMode ? walkSpeed : RunSpeed;
    } else if (deflection > 0.1f) {
        effectiveSpeed = walkSpeed;
    }
    if (effectiveSpeed > 0.0f && isCrouched) {
        effectiveSpeed = sneakSpeed;
    }

    const double fixedNow = world().time().fixedTime();
    if (grounded) {
        mouveDirection =
            deflection > 1e-5f ? walkSpeedVector / deflection * effectiveSpeed : engine::Vec3(0.0f);
        lastTimeGrounded = fixedNow;
        mouveDirection.y = std::max(mouveDirection.y, 0.0f);
    } else {
        speedUpFall(dt);
    }
    if (fixedNow - lastTimeGrounded > kLedgeTime) {
        mouveDirection.x = 0.0f;
        mouveDirection.z = 0.0f;
    }
    ct->move(mouveDirection * dt);
    if (mouveDirection.x != 0.0f || mouveDirection.z != 0.0f) {
        transform().setEulerAngles({0.0f, engine::forwardToYaw(mouveDirection), 0.0f});
    }
    if (!takeInput) {
        return;
    }
    if (isRunning()) {
        if (runningAudio && !runningAudio->isPlaying()) {
            runningAudio->play();
        }
        pl->attractGuard(callGuardRunRange);
        lastRunNoiseTime = world().time().frameTime();
    } else {
        pauseIfPlaying(runningAudio);
    }
}

// One frame more of falling: gravity, and a fall past kFallLimit starts again from
// kFallReset.
void inputPlayer::speedUpFall(float dt) {
    mouveDirection.y += gravity * dt;
    if (mouveDirection.y < kFallLimit) {
        mouveDirection.y = kFallReset;
    }
}

// A shot holds the member where he stands, but it does not hold him up: in the air he drops
// straight down, as a member does once his run-up is spent, so one who fires while falling
// off the level still falls out of it and dies, and one put back over his start by a retry
// lands. On the ground nothing moves him until the shot is over.
void inputPlayer::fallWhileFiring() {
    if (grounded) {
        return;
    }
    const float dt = world().time().deltaTime();
    mouveDirection.x = 0.0f;
    mouveDirection.z = 0.0f;
    speedUpFall(dt);
    ct->move(mouveDirection * dt);
}

bool inputPlayer::isRunning() const {
    return std::hypot(mouveDirection.x, mouveDirection.z) > walkSpeed + kRunNoiseMargin;
}

// Frame time stands still while the level is paused, so a paused run still shows as one.
bool inputPlayer::madeRunningNoise() const {
    return lastRunNoiseTime >= 0.0 && lastRunNoiseTime == world().time().frameTime();
}

// A is a click in the frame it goes down; B is a click in the frame it comes up. A tap
// that goes down and up within one frame still counts, as a mouse click on the button
// can.
void inputPlayer::readScreenButtons() {
    const engine::Input& input = world().input();
    const engine::ButtonState& a = input.screenButton("A");
    AButtonClicked = (a.held || a.pressed) && AButtonReleased;
    AButtonReleased = !a.held;
    const engine::ButtonState& b = input.screenButton("B");
    BButtonClicked = false;
    if (b.held || b.pressed) {
        BButtonPressed = true;
    }
    if (!b.held && BButtonPressed) {
        BButtonPressed = false;
        BButtonClicked = true;
    }
}

// [SECTION] Death -------------------------------------------------------------------------

void inputPlayer::triggerDie() {
    die = true;
    dieTime = now();
}

// The body sinks into the ground at one unit a second, then stays.
void inputPlayer::sinkBody() {
    ct->setEnabled(false);
    if (bodyToRotate && bodyToRotate->transform().position().y > initialHeight - downAfterDeath) {
        bodyToRotate->transform().translate(
            engine::Vec3(0.0f, -1.0f, 0.0f) * world().time().deltaTime(), engine::Space::Self);
    }
}

// [SECTION] Triggers ----------------------------------------------------------------------

void inputPlayer::onTriggerEnter(engine::Collider& other) {
    if (pl == nullptr || pl->isDead) {
        return;
    }
    engine::GameObject& o = other.gameObject();
    if (auto* platform = o.getComponent<mechanisms::PlatformMoveCtr>()) {
        platformMoveCtr = platform;
    }
    if (auto* closer = o.getComponent<mechanisms::LaserCloser>()) {
        laserCloser = closer;
        engine::debugLog("found script" + o.name());
    }
    if (auto* smoke = o.getComponentInParent<grenad>()) {
        pl->enterSmoke(*smoke);
    }
}

void inputPlayer::onTriggerExit(engine::Collider& other) {
    if (pl == nullptr || pl->isDead) {
        return;
    }
    engine::GameObject& o = other.gameObject();
    if (o.getComponent<mechanisms::PlatformMoveCtr>() != nullptr) {
        platformMoveCtr = nullptr;
    }
    if (o.getComponent<mechanisms::LaserCloser>() != nullptr) {
        laserCloser = nullptr;
    }
    if (auto* smoke = o.getComponentInParent<grenad>()) {
        pl->leaveSmoke(*smoke);
    }
}

// [SECTION] Retry -------------------------------------------------------------------------

void inputPlayer::gameRetry() {
    endShot();
    mouveDirection = engine::Vec3(0.0f);
    walkSpeedVector = engine::Vec3(0.0f);
    lastTimeGrounded = -10.0;
    lastTimeAttack = now();
    die = false;
    isClimbing = false;
    lastTimeClimb = 0.0f;
    selectedPlayer = false;
    agressive = false;
    gunPointGuard = nullptr;
    btnStopClicked = btnLeftClicked = btnRightClicked = btnCloseLaser = false;
    AButtonClicked = BButtonClicked = false;
    grenadThrown = false;
    effectiveSpeed = 0.0f;
    Crouche = StandUp = isCrouched = false;
    AButtonReleased = true;
    BButtonPressed = false;
    platformMoveCtr = nullptr;
    laserCloser = nullptr;
    endClimbPos = engine::Vec3(0.0f);
    if (ct != nullptr) {
        ct->setHeight(characterControlerHieght);
        ct->setCenter(characterControlerCenter);
    }
    if (bodyToRotate) {
        bodyToRotate->transform().setPosition(engine::Vec3(0.0f));
    }
    // A retry can come before the first frame (a level paused in the frame it was built
    // holds every start back), when the member is not looked up yet.
    if (const Player* member = pl != nullptr ? pl : getComponent<Player>()) {
        transform().setPosition(member->startPosition);
    }
}

}  // namespace characters
