#include "characters/charactareAnimController.h"

#include <cmath>

#include "characters/Player.h"
#include "characters/PlayerState.h"
#include "characters/WeaponType.h"
#include "characters/inputPlayer.h"

namespace characters {
namespace {

constexpr float kRunThreshold = 2.0f;   // units/s
constexpr float kWalkThreshold = 0.1f;  // units/s; below it the member stands still

// One weapon's names by priority. A null entry is a case the animator has no pose for, so
// the choice falls through to the next column.
struct PoseRow {
    const char* fire;
    const char* run;
    const char* walk;
    const char* still;
};

PoseRow standingRow(WeaponType weapon) {
    switch (weapon) {
        case WeaponType::Knife:
            return {"FireKnife", "RunKnife", "WalkKnife", "IdleStandKnife"};
        case WeaponType::SleepGun:
            return {"FirePistol", "RunPistol", "WalkPistol", "IdleStandPistol"};
        case WeaponType::Rifle:
            return {"FireRifle", "RunRifle", "WalkRifle", "IdleStandRifle"};
        case WeaponType::SmokeGrenad:
            return {"Throw", "Run", "Walk", "idle"};
        case WeaponType::None:
            break;
    }
    return {"FireKick", "Run", "Walk", "idle"};
}

// Crouched, the knife and the guns have no running pose, and the knife has no fire pose
// (it cannot be used crouched).
PoseRow crouchedRow(WeaponType weapon) {
    switch (weapon) {
        case WeaponType::Knife:
            return {nullptr, nullptr, "SneakWalk", "Sneak"};
        case WeaponType::SleepGun:
            return {"SneakFirePistol", nullptr, "SneakWalkPistol", "Sneak"};
        case WeaponType::Rifle:
            return {"SneakFireRifle", nullptr, "SneakWalkRifle", "SneakIdleRifle"};
        case WeaponType::SmokeGrenad:
            return {"Throw", "Run", "SneakWalk", "Sneak"};
        case WeaponType::None:
            break;
    }
    return {"FireKick", "Run", "SneakWalk", "Sneak"};
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

bool bothContain(const std::string& a, const std::string& b, const char* part) {
    return contains(a, part) && contains(b, part);
}

}  // namespace

const std::vector<std::string>& charactareAnimController::animationNames() {
    static const std::vector<std::string> names = {
        "idle",
        "Dead",
        "Climb",
        "Walk",
        "Run",
        "Sneak",
        "SneakWalk",
        "FireKick",
        "Throw",
        "IdleStandKnife",
        "WalkKnife",
        "RunKnife",
        "FireKnife",
        "IdleStandPistol",
        "WalkPistol",
        "RunPistol",
        "FirePistol",
        "SneakWalkPistol",
        "SneakFirePistol",
        "IdleStandRifle",
        "WalkRifle",
        "RunRifle",
        "FireRifle",
        "SneakIdleRifle",
        "SneakWalkRifle",
        "SneakFireRifle",
    };
    return names;
}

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
        return "Dead";
    }
    // Falling does not make the member look like it walks.
    const engine::Vec3 v = input->mouveDirection;
    const float speed = std::sqrt(v.x * v.x + v.z * v.z);
    const WeaponType weapon = player->GetCurrentWeapon();
    const PoseRow row = input->isCrouched ? crouchedRow(weapon) : standingRow(weapon);
    const char* name = row.still;
    if (input->state == PlayerState::RifleFire && row.fire != nullptr) {
        name = row.fire;
    } else if (speed >= kRunThreshold && row.run != nullptr) {
        name = row.run;
    } else if (speed >= kWalkThreshold) {
        name = row.walk;
    }
    return input->isClimbing ? "Climb" : name;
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
    if (name != "idle") {
        animator->setBool(name, true);
    }
}

// Within one stance only the moving poses go, so the base pose under them keeps the
// animator from passing through the bare idle.
void charactareAnimController::leave(const std::string& from, const std::string& to) {
    if (bothContain(from, to, "Sneak")) {
        animator->setBool("Sneak", true);
        goSneakIdle();
    } else if (bothContain(from, to, "Rifle")) {
        animator->setBool("IdleStandRifle", true);
        goStandIdle();
    } else if (bothContain(from, to, "Knife")) {
        animator->setBool("IdleStandKnife", true);
        goStandKnif();
    } else if (bothContain(from, to, "Pistol")) {
        animator->setBool("IdleStandPistol", true);
        goStandPistol();
    } else {
        goToIdle();
    }
}

const std::vector<std::string>& charactareAnimController::basePoseNames() {
    static const std::vector<std::string> bases = {"Sneak", "IdleStandRifle", "IdleStandKnife",
                                                   "IdleStandPistol"};
    return bases;
}

void charactareAnimController::setBasePose(const std::string& name) {
    const std::vector<std::string>& bases = basePoseNames();
    // The first base the name belongs to wins: a crouched rifle pose stands on "Sneak".
    const char* const parts[] = {"Sneak", "Rifle", "Knife", "Pistol"};
    for (size_t i = 0; i < bases.size(); ++i) {
        if (contains(name, parts[i])) {
            for (size_t j = 0; j < bases.size(); ++j) {
                animator->setBool(bases[j], i == j);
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
    for (const std::string& name : animationNames()) {
        if (name != "idle") {
            names.push_back(name);
        }
    }
    setAll(names, false);
}

void charactareAnimController::goSneakIdle() {
    if (animator) {
        setAll({"SneakWalk", "SneakIdleRifle", "SneakWalkPistol", "SneakFirePistol",
                "SneakFireRifle", "SneakWalkRifle"},
               false);
    }
}

void charactareAnimController::goStandIdle() {
    if (animator) {
        setAll({"WalkRifle", "RunRifle", "FireRifle"}, false);
    }
}

void charactareAnimController::goStandKnif() {
    if (animator) {
        setAll({"WalkKnife", "RunKnife", "FireKnife"}, false);
    }
}

void charactareAnimController::goStandPistol() {
    if (animator) {
        setAll({"WalkPistol", "RunPistol", "FirePistol"}, false);
    }
}

}  // namespace characters
