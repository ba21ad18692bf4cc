#pragma once
// The squad members' animation states: their names, which are also the animator's boolean
// parameters ("idle" stands for none set), and the pose each shows. Everything that names
// a state (the animation choice, the animator's template, the renderer, tests) uses these.

#include <array>
#include <string_view>

#include "engine/AnimationPose.h"

namespace characters {

using engine::AnimationPose;

namespace animation {
inline constexpr const char* idle = "idle";
inline constexpr const char* Dead = "Dead";
inline constexpr const char* Climb = "Climb";
inline constexpr const char* Walk = "Walk";
inline constexpr const char* Run = "Run";
inline constexpr const char* Sneak = "Sneak";
inline constexpr const char* SneakWalk = "SneakWalk";
inline constexpr const char* FireKick = "FireKick";
inline constexpr const char* Throw = "Throw";
inline constexpr const char* IdleStandKnife = "IdleStandKnife";
inline constexpr const char* WalkKnife = "WalkKnife";
inline constexpr const char* RunKnife = "RunKnife";
inline constexpr const char* FireKnife = "FireKnife";
inline constexpr const char* IdleStandPistol = "IdleStandPistol";
inline constexpr const char* WalkPistol = "WalkPistol";
inline constexpr const char* RunPistol = "RunPistol";
inline constexpr const char* FirePistol = "FirePistol";
inline constexpr const char* SneakWalkPistol = "SneakWalkPistol";
inline constexpr const char* SneakFirePistol = "SneakFirePistol";
inline constexpr const char* IdleStandRifle = "IdleStandRifle";
inline constexpr const char* WalkRifle = "WalkRifle";
inline constexpr const char* RunRifle = "RunRifle";
inline constexpr const char* FireRifle = "FireRifle";
inline constexpr const char* SneakIdleRifle = "SneakIdleRifle";
inline constexpr const char* SneakWalkRifle = "SneakWalkRifle";
inline constexpr const char* SneakFireRifle = "SneakFireRifle";
}  // namespace animation

struct SquadAnimation {
    const char* name;
    AnimationPose pose;
    /// Plays once and holds its end (a death, a climb, a blow, a shot, a throw); the others
    /// loop.
    bool once = false;
};

namespace detail {
using Body = AnimationPose::Body;
using Gait = AnimationPose::Gait;
using Action = AnimationPose::Action;
using Hold = AnimationPose::Hold;
using Weapon = engine::FigureWeapon;
constexpr AnimationPose pose(Body body, Gait gait, Action action = Action::None,
                             Hold hold = Hold::Lowered, Weapon weapon = Weapon::None) {
    return {body, gait, action, hold, weapon};
}
}  // namespace detail

/// Every state, "idle" first.
inline constexpr std::array<SquadAnimation, 26> kSquadAnimations = [] {
    using namespace detail;
    namespace a = animation;
    constexpr Body up = Body::Standing;
    constexpr Body down = Body::Crouched;
    return std::array<SquadAnimation, 26>{{
        {a::idle, pose(up, Gait::Still)},
        {a::Dead, pose(Body::Lying, Gait::Still), true},
        {a::Climb, pose(Body::Climbing, Gait::Still), true},
        {a::Walk, pose(up, Gait::Walking)},
        {a::Run, pose(up, Gait::Running)},
        {a::Sneak, pose(down, Gait::Still)},
        {a::SneakWalk, pose(down, Gait::Walking)},
        {a::FireKick, pose(up, Gait::Still, Action::Kick), true},
        {a::Throw, pose(up, Gait::Still, Action::Throw, Hold::Lowered, Weapon::Grenade), true},
        {a::IdleStandKnife, pose(up, Gait::Still, Action::None, Hold::Ready, Weapon::Knife)},
        {a::WalkKnife, pose(up, Gait::Walking, Action::None, Hold::Ready, Weapon::Knife)},
        {a::RunKnife, pose(up, Gait::Running, Action::None, Hold::Ready, Weapon::Knife)},
        {a::FireKnife, pose(up, Gait::Still, Action::Fire, Hold::Aimed, Weapon::Knife), true},
        {a::IdleStandPistol, pose(up, Gait::Still, Action::None, Hold::Ready, Weapon::Pistol)},
        {a::WalkPistol, pose(up, Gait::Walking, Action::None, Hold::Ready, Weapon::Pistol)},
        {a::RunPistol, pose(up, Gait::Running, Action::None, Hold::Ready, Weapon::Pistol)},
        {a::FirePistol, pose(up, Gait::Still, Action::Fire, Hold::Aimed, Weapon::Pistol), true},
        {a::SneakWalkPistol, pose(down, Gait::Walking, Action::None, Hold::Ready, Weapon::Pistol)},
        {a::SneakFirePistol, pose(down, Gait::Still, Action::Fire, Hold::Aimed, Weapon::Pistol),
         true},
        {a::IdleStandRifle, pose(up, Gait::Still, Action::None, Hold::Ready, Weapon::Rifle)},
        {a::WalkRifle, pose(up, Gait::Walking, Action::None, Hold::Ready, Weapon::Rifle)},
        {a::RunRifle, pose(up, Gait::Running, Action::None, Hold::Ready, Weapon::Rifle)},
        {a::FireRifle, pose(up, Gait::Still, Action::Fire, Hold::Aimed, Weapon::Rifle), true},
        {a::SneakIdleRifle, pose(down, Gait::Still, Action::None, Hold::Aimed, Weapon::Rifle)},
        {a::SneakWalkRifle, pose(down, Gait::Walking, Action::None, Hold::Ready, Weapon::Rifle)},
        {a::SneakFireRifle, pose(down, Gait::Still, Action::Fire, Hold::Aimed, Weapon::Rifle),
         true},
    }};
}();

/// The state named `name`, or null for a name that is none of them.
constexpr const SquadAnimation* findSquadAnimation(std::string_view name) {
    for (const SquadAnimation& a : kSquadAnimations) {
        if (name == a.name) {
            return &a;
        }
    }
    return nullptr;
}

/// The weapon families: a state belongs to the first family whose text its name contains
/// ("SneakWalkRifle" is of "Sneak"), and the family's base pose stays set under it so that
/// the animator blends from the right stance.
struct AnimationFamily {
    const char* text;
    const char* basePose;
};
inline constexpr std::array<AnimationFamily, 4> kAnimationFamilies{{
    {"Sneak", animation::Sneak},
    {"Rifle", animation::IdleStandRifle},
    {"Knife", animation::IdleStandKnife},
    {"Pistol", animation::IdleStandPistol},
}};

}  // namespace characters
