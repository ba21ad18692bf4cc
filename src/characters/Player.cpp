/*
 * Runs a squad member's life and body from creation through death to a retry. Creation records the
 * position and joins the squad, the first frame records the standing head height, and each later
 * frame checks for a fall and places the head for the current crouch. Death is only the isDead
 * flag here, set by a fall or a bullet and cleared by a retry. The climb test reads the level's
 * cells and changes nothing.
 */
#include "characters/Player.h"

#include "characters/inputPlayer.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "level/CellData.h"
#include "level/MapMakerWFC.h"
#include "mechanisms/PlatformSwitchCtr.h"

namespace characters {
namespace {

// A member this far down has fallen out of the level.
constexpr float kFallenOutHeight = -4.0f;

}  // namespace

Player::Player() = default;

// Where the level placed the member, taken as it is made: a retry may come before its
// first frame (a level paused in the frame it was built holds every start back), and
// must not send the member to the origin. Taken again at start, for a member moved into
// place after it was made.
void Player::awake() {
    // May be null: the methods below test it before use and then treat the member as standing.
    input = getComponent<inputPlayer>();
    startPosition = transform().position();
    if (!displayMainMenu) {
        game::InGameManager::GetInstance(world())->addPalyer(*this);
    }
}

void Player::start() {
    ct = getComponent<engine::CharacterController>();
    health = 100.0f;
    if (headPostion) {
        // Taken before update first lowers the head, so that it holds the standing height from
        // which both poses are worked out.
        headPositionInitial = headPostion->transform().localPosition();
    }
    startPosition = transform().position();
}

void Player::update() {
    // Only the flag changes on a fall; health keeps its value, unlike with a bullet.
    if (transform().position().y < kFallenOutHeight) {
        isDead = true;
    }
    if (headPostion) {
        headPostion->transform().setLocalPosition(
            headLocalPosition(input != nullptr && input->isCrouched));
    }
}

engine::Vec3 Player::headLocalPosition(bool crouched) const {
    const engine::Vec3 i = headPositionInitial;
    return crouched ? engine::Vec3(i.x, i.y / headPositionReduceFactore, i.z) : i;
}

engine::Transform* Player::GetHeadPostion() const {
    const bool crouchState = input != nullptr && input->state == PlayerState::Crouch;
    const engine::Handle<engine::GameObject>& head = crouchState ? crouchHeadPostion : headPostion;
    return head ? &head->transform() : nullptr;
}

engine::Transform* Player::GetShootRayCastPostion() const {
    return ShootRayCastPostion ? &ShootRayCastPostion->transform() : nullptr;
}

void Player::recieveBullet() {
    health = 0.0f;
    isDead = true;
}

bool Player::canClimb() const {
    level::MapMakerWFC* loader = game::InGameManager::GetInstance(world())->mapMakerWFC.get();
    if (loader == nullptr) {
        return false;
    }
    const engine::Vec3 p = transform().position();
    // With the default factor of 2.7 the probes sit about 0.37 units ahead. For a member at the
    // origin facing along +z, the block must be found at (0, 0.3, 0.37) and nothing at (0, 1.3,
    // 0.37).
    const engine::Vec3 ahead = transform().forward() / climbdistanceFactore;
    const level::CellData* step = loader->findCell(p + engine::Vec3(0.0f, 0.3f, 0.0f) + ahead);
    if (step == nullptr || step->gObjType != level::MapGenericConstants::staticBlock) {
        return false;
    }
    if (loader->findCell(p + engine::Vec3(0.0f, 1.3f, 0.0f) + ahead) != nullptr) {
        return false;
    }
    const bool crouched = input != nullptr && input->isCrouched;
    // Only a crouched member can be standing under a low ceiling, so the cell above it must be
    // empty too.
    return !crouched || loader->findCell(p + engine::Vec3(0.0f, 1.3f, 0.0f)) == nullptr;
}

void Player::gameRetry() {
    insideFlatform = false;
    isDead = false;
    health = 100.0f;
    resetWeapons();
    transform().setEulerAngles(engine::Vec3(0.0f));
    ListGrenades.clear();
    // Has to go with clearing isDead: a member left below the fall limit would be marked dead
    // again by the next update.
    transform().setPosition(startPosition);
    engine::debugLog("changing player position to " + engine::toString(startPosition));
    if (input != nullptr) {
        input->gameRetry();
    }
}

void Player::writeTrace(nlohmann::ordered_json& entry) const {
    entry["isDead"] = isDead;
    entry["health"] = health;
    entry["currentWeapon"] = static_cast<int>(currentWeapon);
    entry["SleepGunBulletCount"] = SleepGunBulletCount;
    entry["rifleBulletCount"] = rifleBulletCount;
    entry["SmokeGrenadCount"] = SmokeGrenadCount;
    entry["isCrouched"] = input != nullptr && input->isCrouched;
    entry["isClimbing"] = input != nullptr && input->isClimbing;
    entry["state"] = input != nullptr ? static_cast<int>(input->state) : 0;
    if (input != nullptr && input->gunPointGuard) {
        entry["gunPointGuard"] = input->gunPointGuard->gameObject().name();
    } else {
        entry["gunPointGuard"] = nullptr;
    }
    entry["isHiddenInSmoke"] = isHiddenInSmoke();
}

void Player::onTriggerEnter(engine::Collider& other) {
    if (auto* sw = other.gameObject().getComponent<mechanisms::PlatformSwitchCtr>()) {
        platformSwitchCtr = sw;
    }
}

void Player::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().getComponent<mechanisms::PlatformSwitchCtr>() != nullptr) {
        platformSwitchCtr = nullptr;
    }
}

}  // namespace characters
