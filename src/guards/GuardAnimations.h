#pragma once
// The guards' animation vocabulary: the animator's six boolean parameters, the state each
// one leads to, and the pose that state shows. "idle" is none of the booleans set. The
// guard's animator template, its animation choice and the tests all read this table.

#include <array>
#include <string_view>

#include "engine/AnimationPose.h"

namespace guards {

namespace animation {
inline constexpr const char* idle = "idle";
inline constexpr const char* Walk = "Walk";
inline constexpr const char* WalkAlert = "WalkAlert";
inline constexpr const char* StandAlert = "StandAlert";
inline constexpr const char* StandFireRifle = "StandFireRifle";
inline constexpr const char* Dead = "Dead";
inline constexpr const char* RunAlerted = "RunAlerted";
/// The firing state, which a shot restarts by name.
inline constexpr const char* standFire = "standFire";
}  // namespace animation

struct GuardAnimation {
    const char* name;   ///< the animator boolean, or "idle" for none
    const char* state;  ///< the animator state it leads to
    engine::AnimationPose pose;
    /// Plays once and holds its end (a shot, a fall); the others loop.
    bool once = false;
};

namespace detail {
using P = engine::AnimationPose;
inline constexpr engine::FigureWeapon kRifle = engine::FigureWeapon::Rifle;
}  // namespace detail

/// Every animation, "idle" first. At rest the rifle is slung and the hands are empty; on
/// the alert it is raised. The dead stand stiff in their pose: the body node is tipped
/// over whole by the guard's lying-down step.
inline constexpr std::array<GuardAnimation, 7> kGuardAnimations = [] {
    using namespace detail;
    namespace a = animation;
    constexpr P::Body up = P::Body::Standing;
    return std::array<GuardAnimation, 7>{{
        {a::idle, a::idle, P{}},
        {a::Walk, a::Walk, {up, P::Gait::Walking}},
        {a::WalkAlert,
         a::WalkAlert,
         {up, P::Gait::Walking, P::Action::None, P::Hold::Aimed, kRifle}},
        {a::StandAlert,
         a::StandAlert,
         {up, P::Gait::Still, P::Action::None, P::Hold::Aimed, kRifle}},
        {a::StandFireRifle,
         a::standFire,
         {up, P::Gait::Still, P::Action::Fire, P::Hold::Aimed, kRifle},
         true},
        {a::Dead, a::Dead, P{}, true},
        {a::RunAlerted,
         a::RunAlerted,
         {up, P::Gait::Running, P::Action::None, P::Hold::Aimed, kRifle}},
    }};
}();

/// The animation named `name`, or null for a name that is none of them.
constexpr const GuardAnimation* findGuardAnimation(std::string_view name) {
    for (const GuardAnimation& a : kGuardAnimations) {
        if (name == a.name) {
            return &a;
        }
    }
    return nullptr;
}

}  // namespace guards
