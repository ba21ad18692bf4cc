#include "guards/EvilGard.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "characters/WeaponTable.h"
#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/Figure.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "guards/GuardAnimations.h"

namespace guards {
namespace {

constexpr float kMovingSpeed = 0.1f;     // units/s: slower than this stands
constexpr float kRunMargin = 0.2f;       // units/s above the walking speed is running
constexpr float kFallenAngle = -101.0f;  // degrees about the body's local x
constexpr float kSinkSpeedFactor = 0.5f;
constexpr float kFreezeAt = 0.85f;  // normalized time of the fall after which it is held

const engine::Quat& fallenRotation() {
    static const engine::Quat q = engine::eulerToQuat({kFallenAngle, 0.0f, 0.0f});
    return q;
}

// The figure is drawn from these pieces' colours: the torso, the legs and the chest band.
void wearPieces(const engine::GameObject& geoRoot, engine::Figure& figure) {
    // Looks at direct children only. A piece without a renderer or material leaves the figure's
    // colour for it unchanged.
    for (const engine::Transform* piece : geoRoot.transform().children()) {
        const auto* renderer = piece->gameObject().getComponent<engine::MeshRenderer>();
        if (renderer == nullptr || !renderer->material()) {
            continue;
        }
        const engine::Vec4 colour = renderer->material()->color();
        const std::string& name = piece->gameObject().name();
        if (name == EvilGard::kBodyPiece) {
            figure.bodyColor = colour;
        } else if (name == EvilGard::kLegsPiece) {
            figure.legColor = colour;
        } else if (name == EvilGard::kBandPiece) {
            figure.accentColor = colour;
        }
    }
}

// The guard's animator, looked up in its tree when start has not set it yet.
engine::Animator* animatorOf(EvilGard& guard) {
    if (guard.animator == nullptr) {
        guard.animator = guard.gameObject().getComponentInChildren<engine::Animator>();
    }
    return guard.animator;
}

}  // namespace

void EvilGard::doAnimation() {
    namespace a = animation;
    auto* controller = ct != nullptr ? ct : getComponent<engine::CharacterController>();
    const float speed = controller != nullptr ? glm::length(controller->velocity()) : 0.0f;
    std::string name = speed >= kMovingSpeed ? a::Walk : a::idle;
    if (isAlerted) {
        name = name == a::Walk ? a::WalkAlert : a::StandAlert;
    }
    if (guardState == GuardState::Dead) {
        name = a::Dead;
    } else if (guardState == GuardState::Sleep) {
        // Knocked out, the guard falls; any other sleep it dozes standing.
        name = characters::weaponInfo(lastHitWeapon).hit == characters::GuardHit::SleepLying
                   ? a::Dead
                   : a::idle;
    } else if (guardState == GuardState::Combat && canFire) {
        name = a::StandFireRifle;
    }
    if (speed >= kMovingSpeed && guardState == GuardState::PathingToPlayer) {
        name = a::RunAlerted;
    }
    if (speed >= walkSpeed + kRunMargin &&
        (isAlerted || guardState == GuardState::PathingBackToPatrol)) {
        name = a::RunAlerted;
    }
    name = heldFirePose(name);
    if (printDebug) {
        engine::debugLog("animation " + name);
    }
    engine::Animator* anim = animatorOf(*this);
    if (name != lastAnimation) {
        goToIdle();
        lastAnimation = name;
        restartFireAnimation = false;
        if (name != a::idle && anim != nullptr) {
            anim->setBool(name, true);
        }
    } else if (guardState != GuardState::Dead && restartFireAnimation) {
        if (anim != nullptr) {
            anim->play(a::standFire);
        }
        restartFireAnimation = false;
    }
}

// A shot shows the rifle raised and fired for a moment, whatever the state goes on to;
// only a fall (a death or a blow) cuts it short.
std::string EvilGard::heldFirePose(const std::string& chosen) {
    const double now = world().time().fixedTime();
    const bool down = guardState == GuardState::Dead || guardState == GuardState::Sleep;
    if (restartFireAnimation && !down) {
        firePoseUntil = now + static_cast<double>(firePoseTime);
    }
    return !down && now < firePoseUntil ? animation::StandFireRifle : chosen;
}

double EvilGard::detectionMeter() const {
    // A guard lying down keeps the count it fell with until its next look round, but it
    // is looking at no one.
    if (guardState == GuardState::Dead || guardState == GuardState::Sleep || displayMainMenu) {
        return 0.0;
    }
    // In doubles, so the trace reads 0.1, 0.2 ... rather than a float's long tail.
    return static_cast<double>(std::min(canSeePlayetCount, kSightFramesToReact)) /
           static_cast<double>(kSightFramesToReact);
}

void EvilGard::goToIdle() {
    engine::Animator* anim = animatorOf(*this);
    if (anim == nullptr) {
        return;
    }
    for (const GuardAnimation& a : kGuardAnimations) {
        if (std::string_view(a.name) != animation::idle) {
            anim->setBool(a.name, false);
        }
    }
}

void EvilGard::doWeopenDisplay() {
    if (AimWeapon) {
        // Both models follow the same flag in opposite ways, so the guard shows one weapon at a
        // time.
        AimWeapon->setActive(isAlerted);
    }
    if (RestWeapon) {
        RestWeapon->setActive(!isAlerted);
    }
}

void EvilGard::matchDeathToGround() {
    auto* controller = ct != nullptr ? ct : getComponent<engine::CharacterController>();
    if (controller != nullptr) {
        // Switched off before the sinking starts, so the body is moved through its transform
        // alone. sleepStep turns the controller on again at waking.
        controller->setEnabled(false);
    }
    engine::Transform& self = transform();
    // With initialHeight 1, downAfterDeath 0.5 and walkSpeed 1, the body sinks at 0.5 units/s and
    // takes one second. The calls return here until then, so freezing comes only after the
    // sinking.
    if (self.position().y > initialHeight - downAfterDeath) {
        self.translate({0.0f, -walkSpeed * kSinkSpeedFactor * world().time().deltaTime(), 0.0f},
                       engine::Space::Self);
        if (DeathBodyToRotate) {
            DeathBodyToRotate->transform().setLocalEulerAngles({kFallenAngle, 0.0f, 0.0f});
        }
        return;
    }
    engine::Animator* anim = animatorOf(*this);
    if (anim == nullptr || !DeathBodyToRotate) {
        return;
    }
    engine::Transform& body = DeathBodyToRotate->transform();
    // Compared as rotations: Euler angles read back in another but equal form. Nothing but
    // this step turns the body node, so a still running animator also means not yet held.
    const bool tipped = std::abs(glm::dot(body.localRotation(), fallenRotation())) > 0.99999f;
    // Holds the pose once the clip is 85 percent through. When the body is tipped and the animator
    // off, later calls change nothing.
    if (anim->normalizedTime() >= kFreezeAt && (!tipped || anim->enabled())) {
        anim->setEnabled(false);
        body.setLocalEulerAngles({kFallenAngle, 0.0f, 0.0f});
    }
}

void EvilGard::AddSoldierColorMaterialV2() {
    if (!colorSoldier || !originalGeoRoot) {
        return;
    }
    // A colour with no name (a code outside the six) matches the first variant.
    const std::string_view word = colorInfo(soldiersColor).name;
    currentObject = nullptr;
    for (engine::Transform* variant : colorSoldier->transform().children()) {
        if (variant->gameObject().name().find(word) != std::string::npos) {
            currentObject = &variant->gameObject();
            break;
        }
    }
    if (!currentObject || currentObject->transform().childCount() == 0) {
        return;
    }
    const engine::Transform& pieces = *currentObject->transform().children().front();
    for (const engine::Transform* piece : pieces.children()) {
        if (!piece->gameObject().activeSelf() || !currentObject->activeInHierarchy()) {
            continue;
        }
        const auto* from = piece->gameObject().getComponent<engine::MeshRenderer>();
        for (const engine::Transform* own : originalGeoRoot->transform().children()) {
            if (own->gameObject().name() != piece->gameObject().name()) {
                continue;
            }
            auto* to = own->gameObject().getComponent<engine::MeshRenderer>();
            if (from != nullptr && to != nullptr) {
                to->setMaterial(from->material());
            }
            break;
        }
    }
    if (auto* figure = gameObject().getComponentInChildren<engine::Figure>()) {
        wearPieces(*originalGeoRoot, *figure);
    }
}

}  // namespace guards
