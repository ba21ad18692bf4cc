#include "characters/charactareAnimController.h"

#include <array>
#include <cmath>
#include <string_view>

#include "characters/Player.h"
#include "characters/PlayerState.h"
#include "characters/SquadAnimations.h"
#include "characters/WeaponTable.h"
#include "characters/inputPlayer.h"

namespace characters {
namespace {

constexpr float kRunThreshold = 2.0f;   // units/s
constexpr float kWalkThreshold = 0.1f;  // units/s; below it the member stands still

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

void charactareAnimController::start() {
    input = getComponentInChildren<inputPlayer>();
}

void charactareAnimController::update() {
    doAnimation();
}

std::string charactareAnimController::chooseAnimation() const {
    if (forceAnimationForIntro) {
        return forcedAnimation;
    }
    if (player->isDead) {
        return animation::Dead;
    }
    // Falling does not make the member look like it walks.
    const engine::Vec3 v = input->mouveDirection;
    const float speed = std::sqrt(v.x * v.x + v.z * v.z);
    const WeaponInfo& weapon = weaponInfo(player->GetCurrentWeapon());
    const WeaponAnimations& row = input->isCrouched ? weapon.crouched : weapon.standing;
    const char* name = row.still;
    if (input->state == PlayerState::RifleFire && row.fire != nullptr) {
        name = row.fire;
    } else if (speed >= kRunThreshold && row.run != nullptr) {
        name = row.run;
    } else if (speed >= kWalkThreshold) {
        name = row.walk;
    }
    return input->isClimbing ? animation::Climb : name;
}

void charactareAnimController::doAnimation() {
    if (!animator || !player || input == nullptr) {
        return;
    }
    const std::string name = chooseAnimation();
    // The standing and crouched poses share no base, so a crouch change starts from scratch.
    if (input->isCrouched != prevCrouchValue) {
        prevCrouchValue = input->isCrouched;
        goToIdle();
    }
    if (name == lastAnimation) {
        return;
    }
    leave(lastAnimation, name);
    setBasePose(name);
    lastAnimation = name;
    if (name != animation::idle) {
        animator->setBool(name, true);
    }
}

// Within one stance only the moving poses go, so the base pose under them keeps the
// animator from passing through the bare idle.
void charactareAnimController::leave(const std::string& from, const std::string& to) {
    using Leave = void (charactareAnimController::*)();
    // In the order of the families.
    static constexpr std::array<Leave, kAnimationFamilies.size()> leaveMoving{
        &charactareAnimController::goSneakIdle, &charactareAnimController::goStandIdle,
        &charactareAnimController::goStandKnif, &charactareAnimController::goStandPistol};
    for (size_t i = 0; i < kAnimationFamilies.size(); ++i) {
        const AnimationFamily& family = kAnimationFamilies[i];
        if (contains(from, family.text) && contains(to, family.text)) {
            animator->setBool(family.basePose, true);
            (this->*leaveMoving[i])();
            return;
        }
    }
    goToIdle();
}

// The first family the name belongs to wins: a crouched rifle pose stands on "Sneak".
void charactareAnimController::setBasePose(const std::string& name) {
    for (const AnimationFamily& family : kAnimationFamilies) {
        if (contains(name, family.text)) {
            for (const AnimationFamily& other : kAnimationFamilies) {
                animator->setBool(other.basePose, &other == &family);
            }
            return;
        }
    }
}

void charactareAnimController::setAll(const std::vector<std::string>& names, bool value) {
    for (const std::string& name : names) {
        animator->setBool(name, value);
    }
}

void charactareAnimController::goToIdle() {
    if (!animator) {
        return;
    }
    // Parameters set by other scripts go too. Their names are copied first, since setting
    // a parameter can add to the map being read.
    std::vector<std::string> names;
    for (const auto& [name, value] : animator->parameters()) {
        names.push_back(name);
    }
    for (const SquadAnimation& a : kSquadAnimations) {
        if (a.name != std::string_view(animation::idle)) {
            names.emplace_back(a.name);
        }
    }
    setAll(names, false);
}

void charactareAnimController::goSneakIdle() {
    if (animator) {
        namespace a = animation;
        setAll({a::SneakWalk, a::SneakIdleRifle, a::SneakWalkPistol, a::SneakFirePistol,
                a::SneakFireRifle, a::SneakWalkRifle},
               false);
    }
}

void charactareAnimController::goStandIdle() {
    if (animator) {
        setAll({animation::WalkRifle, animation::RunRifle, animation::FireRifle}, false);
    }
}

void charactareAnimController::goStandKnif() {
    if (animator) {
        setAll({animation::WalkKnife, animation::RunKnife, animation::FireKnife}, false);
    }
}

void charactareAnimController::goStandPistol() {
    if (animator) {
        setAll({animation::WalkPistol, animation::RunPistol, animation::FirePistol}, false);
    }
}

}  // namespace characters
