/*
 * Turns a figure's animation pose and a normalized time into coloured boxes, each with its own
 * transform. The joint angles are chosen first: the body and gait set the legs and a swing of the
 * arms, then a table keyed by the weapon in hand supplies the function that overrides the arms.
 * The boxes are then chained from root to hips to torso and limbs, so a parent's turn carries its
 * children. Nothing is kept between calls, so equal inputs give equal parts.
 */
#include "render/FigurePose.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>

namespace render {
namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

using Action = engine::AnimationPose::Action;
using Body = engine::AnimationPose::Body;
using Gait = engine::AnimationPose::Gait;
using Hold = engine::AnimationPose::Hold;

// Joint angles in degrees; negative pitch swings a limb forward.
struct Joints {
    // Equals legLength in poseFigure, so straight legs put the soles at ground level; change the
    // two together.
    float hipHeight = 0.86f;
    // The opposite sign to the limbs because the torso points up from its pivot while they hang
    // down: the same turn moves them opposite ways.
    float lean = 0.0f;  // torso pitch, forward positive
    float leftLeg = 0.0f;
    float rightLeg = 0.0f;
    float leftKnee = 0.0f;
    float rightKnee = 0.0f;
    float leftArm = 0.0f;
    float rightArm = 0.0f;
    float armSpread = 4.0f;  // roll outward
    float lying = 0.0f;      // 0 standing .. 1 flat on the back
};

// The weapon a pose is made for, else the one the figure carries.
engine::FigureWeapon weaponOf(const engine::AnimationPose& pose, engine::FigureWeapon carried) {
    // The drawn box and the arms both go through this choice, so they agree on the weapon.
    return pose.weapon != engine::FigureWeapon::None ? pose.weapon : carried;
}

void layDown(Joints& j, float t) {
    // Flat from t = 0.6 on, and half way down at 0.3.
    j.lying = std::min(1.0f, t / 0.6f);
    j.leftArm = j.rightArm = -20.0f;
    j.armSpread = 30.0f;
}

void climb(Joints& j, float cycle) {
    j.leftArm = -170.0f + 20.0f * cycle;
    j.rightArm = -170.0f - 20.0f * cycle;
    j.leftLeg = -40.0f * std::max(0.0f, cycle);
    j.rightLeg = -40.0f * std::max(0.0f, -cycle);
    // The knee undoes the thigh's pitch, so the shin stays upright under a raised thigh.
    j.leftKnee = -j.leftLeg;
    j.rightKnee = -j.rightLeg;
}

// Crouched legs, then the stride on top of them.
void moveLegs(Joints& j, const engine::AnimationPose& pose, float t, float cycle) {
    const bool sneak = pose.body == Body::Crouched;
    const bool run = pose.gait == Gait::Running;
    // Thigh at -55 and knee at 95 leave the shin at 40 degrees, so the leg reaches about 0.58
    // down, close to the lowered hips at 0.55.
    if (sneak) {
        j.hipHeight = 0.55f;
        j.lean = 25.0f;
        j.leftLeg = j.rightLeg = -55.0f;
        j.leftKnee = j.rightKnee = 95.0f;
    }
    if (pose.gait != Gait::Still) {
        const float swing = run ? 45.0f : (sneak ? 18.0f : 25.0f);
        j.leftLeg += swing * cycle;
        j.rightLeg -= swing * cycle;
        // The knee bends only while its leg is forward. Running at cycle -1, the left thigh is at
        // -45 with the knee at 36, and the right leg trails straight.
        j.leftKnee += std::max(0.0f, swing * 0.8f * -cycle);
        j.rightKnee += std::max(0.0f, swing * 0.8f * cycle);
        // Each arm swings against the leg of its own side. The weapon's arms are applied later and
        // may replace this.
        j.leftArm = -swing * 0.8f * cycle;
        j.rightArm = swing * 0.8f * cycle;
        if (run) {
            j.lean += 14.0f;
        }
    } else if (!sneak) {
        j.armSpread += 2.0f * std::sin(t * 3.0f);  // breathing
    }
}

// The arms for each thing the hand may hold; `recoil` jolts them at the start of a shot.

// Both hands on it: at rest it hangs, ready it points ahead, aimed at the eye.
void rifleArms(Joints& j, const engine::AnimationPose& pose, float /*t*/, float recoil) {
    const bool run = pose.gait == Gait::Running;
    const float arm = pose.hold == Hold::Aimed   ? (run ? -70.0f : -85.0f)
                      : pose.hold == Hold::Ready ? -40.0f
                                                 : -15.0f;
    // Recoil is positive, so it drops raised arms: aimed and standing, a full jolt of 12 puts the
    // right at -73 and the left at -63. The negative spread turns both inwards to meet on the
    // weapon.
    j.rightArm = arm + recoil;
    j.leftArm = arm + 10.0f + recoil;
    j.armSpread = -12.0f;
}

void pistolArms(Joints& j, const engine::AnimationPose& pose, float /*t*/, float recoil) {
    const bool fire = pose.action == Action::Fire;
    const bool run = pose.gait == Gait::Running;
    // Only firing raises the pistol; the hold is not read here. The left arm keeps its swing from
    // moveLegs.
    j.rightArm = fire ? -90.0f + recoil : (run ? -35.0f : -22.0f);
    j.armSpread = fire ? -4.0f : j.armSpread;
}

// A stab: drawn back, then thrust ahead.
void knifeArms(Joints& j, const engine::AnimationPose& pose, float t, float /*recoil*/) {
    const bool fire = pose.action == Action::Fire;
    const bool run = pose.gait == Gait::Running;
    const float k = std::fmod(t, 1.0f);
    // Positive is behind the body. The arm goes from -20 back to 40 by k = 0.3, thrusts to -100 by
    // 0.6 and stays there until the cycle restarts.
    j.rightArm = fire ? (k < 0.3f ? -20.0f + 60.0f * (k / 0.3f)
                                  : 40.0f - 140.0f * std::min(1.0f, (k - 0.3f) / 0.3f))
                      : (run ? -38.0f : -26.0f);
}

void grenadeArms(Joints& j, const engine::AnimationPose& pose, float t, float /*recoil*/) {
    if (pose.action != Action::Throw) {
        j.rightArm = -12.0f;
        return;
    }
    // Clamped, not wrapped: a throw plays once and holds its end. The arm rises to -160 at k =
    // 0.4, passes -90 at 0.7 and ends at -20. The lean set by moveLegs is replaced.
    const float k = std::min(1.0f, t);
    j.rightArm = k < 0.4f ? -160.0f * (k / 0.4f) : -160.0f + 140.0f * ((k - 0.4f) / 0.6f);
    j.lean = -6.0f + 12.0f * k;
}

// Leaves the swing from moveLegs alone, and gives the table a function to call so that no row
// needs a null check.
void emptyHandArms(Joints& /*j*/, const engine::AnimationPose& /*pose*/, float /*t*/,
                   float /*recoil*/) {}

// How the figure holds each thing: the arms for it and, unless the hand is empty, a box
// drawn about the hand.
struct Held {
    engine::FigureWeapon weapon;
    void (*arms)(Joints& j, const engine::AnimationPose& pose, float t, float recoil);
    bool drawn;
    // Centre and full size in the right hand's frame, where -y runs on along the arm.
    Vec3 centre;
    Vec3 size;
    Vec4 color;
};

constexpr Vec4 kMetal(0.12f, 0.12f, 0.13f, 1.0f);

// The empty hand must stay first, since heldOf falls back to the front row. The array's size must
// match the rows: a spare one would hold a null function.
const std::array<Held, 5> kHeld{{
    {engine::FigureWeapon::None, emptyHandArms, false, {}, {}, {}},
    {engine::FigureWeapon::Knife,
     knifeArms,
     true,
     {0, -0.12f, 0.04f},
     {0.03f, 0.22f, 0.05f},
     {0.75f, 0.75f, 0.8f, 1}},
    {engine::FigureWeapon::Pistol,
     pistolArms,
     true,
     {0, -0.1f, 0.04f},
     {0.05f, 0.16f, 0.09f},
     kMetal},
    {engine::FigureWeapon::Rifle,
     rifleArms,
     true,
     {-0.05f, -0.25f, 0.04f},
     {0.06f, 0.75f, 0.09f},
     kMetal},
    {engine::FigureWeapon::Grenade,
     grenadeArms,
     true,
     {0, -0.06f, 0.02f},
     {0.1f, 0.12f, 0.1f},
     {0.3f, 0.35f, 0.25f, 1}},
}};

// A value outside the vocabulary holds nothing, like the empty hand.
const Held& heldOf(engine::FigureWeapon weapon) {
    for (const Held& h : kHeld) {
        if (h.weapon == weapon) {
            return h;
        }
    }
    return kHeld.front();
}

Joints chooseJoints(const engine::AnimationPose& pose, float t, engine::FigureWeapon carried) {
    Joints j;
    // One whole stride as t goes from 0 to 1, with its extremes at 0.25 and 0.75.
    const float cycle = std::sin(t * 6.2831853f);
    // Lying and climbing settle every joint themselves, so gait, action and weapon arms are passed
    // over. poseFigure still draws the weapon in the hand.
    if (pose.body == Body::Lying) {
        layDown(j, t);
        return j;
    }
    if (pose.body == Body::Climbing) {
        climb(j, cycle);
        return j;
    }
    moveLegs(j, pose, t, cycle);
    // A blow or a shot braces the legs, one foot forward, which tells firing from merely
    // aiming.
    const bool fire = pose.action == Action::Fire;
    // Added to the angles from moveLegs, so a crouch is kept: its left thigh goes from -55 to -71.
    // A moving figure keeps its stride instead.
    if ((fire || pose.action == Action::Kick) && pose.gait == Gait::Still) {
        j.leftLeg -= 16.0f;
        j.rightLeg += 10.0f;
        j.lean -= 5.0f;
    }
    if (pose.action == Action::Kick) {
        // Half a sine: out and back once, with the leg at -95 at t = 0.5 and at -10 at both ends.
        // These values replace the brace on the right leg and the lean; the left leg keeps it.
        const float k = std::sin(std::min(1.0f, t) * 3.1415926f);
        j.rightLeg = -85.0f * k - 10.0f;
        j.lean = -10.0f * k - 4.0f;
        j.leftArm = -30.0f * k - 10.0f;
        return j;
    }
    // 12 degrees at the start of each cycle, 6 at 0.125 and none from 0.25 on.
    const float recoil = fire ? 12.0f * std::max(0.0f, 1.0f - std::fmod(t, 1.0f) * 4.0f) : 0.0f;
    heldOf(weaponOf(pose, carried)).arms(j, pose, t, recoil);
    return j;
}

// The scale goes only into the box's own matrix; in `at` it would stretch whatever hangs from that
// joint.
Mat4 box(const Mat4& at, Vec3 centre, Vec3 size) {
    return glm::scale(glm::translate(at, centre), size);
}

// Pitch acts first on the limb, then roll tilts the result sideways, both about the pivot.
Mat4 joint(const Mat4& at, Vec3 pivot, float pitch, float roll = 0.0f) {
    Mat4 m = glm::translate(at, pivot);
    m = glm::rotate(m, glm::radians(roll), Vec3(0, 0, 1));
    return glm::rotate(m, glm::radians(pitch), Vec3(1, 0, 0));
}

}  // namespace

// Times above 1 are fine: strides and shots repeat, while falls, kicks and throws hold their end.
std::vector<FigurePart> poseFigure(const engine::Figure& figure, const engine::AnimationPose& pose,
                                   float normalizedTime) {
    const engine::FigureWeapon carried = figure.carried();
    const Joints p = chooseJoints(pose, normalizedTime, carried);
    const engine::FigureWeapon weapon = weaponOf(pose, carried);
    // The sizes below are for a figure 1.8 high; one of 0.9 is halved. The foot offset is applied
    // before the scale, so it is not scaled.
    const float s = figure.height / 1.8f;
    std::vector<FigurePart> parts;
    Mat4 root = glm::translate(Mat4(1.0f), figure.footOffset);
    root = glm::scale(root, Vec3(s));
    // The lift of 0.12 is half the torso's depth, so the back comes to rest near the ground and
    // not below it.
    if (p.lying > 0.0f) {
        // Falls backwards about the heels.
        root = glm::translate(root, Vec3(0, 0.12f * p.lying, 0));
        root = glm::rotate(root, glm::radians(-88.0f * p.lying), Vec3(1, 0, 0));
    }
    const Mat4 hips = glm::translate(root, Vec3(0, p.hipHeight, 0));
    // Only the torso and what hangs from it lean; the legs hang from the hips and are unaffected.
    const Mat4 torso = glm::rotate(hips, glm::radians(p.lean), Vec3(1, 0, 0));

    const float legLength = 0.86f;
    for (int side = -1; side <= 1; side += 2) {
        const float angle = side < 0 ? p.leftLeg : p.rightLeg;
        const float knee = side < 0 ? p.leftKnee : p.rightKnee;
        const float x = static_cast<float>(side);
        const Mat4 thigh = joint(hips, Vec3(0.11f * x, 0, 0), angle);
        parts.push_back(
            {box(thigh, Vec3(0, -legLength * 0.25f, 0), Vec3(0.17f, legLength * 0.5f, 0.19f)),
             figure.legColor});
        const Mat4 shin = joint(thigh, Vec3(0, -legLength * 0.5f, 0), knee);
        parts.push_back(
            {box(shin, Vec3(0, -legLength * 0.25f, 0), Vec3(0.16f, legLength * 0.5f, 0.18f)),
             figure.legColor});
        // Raised by half its height, so the sole ends exactly where the shin does.
        parts.push_back(
            {box(shin, Vec3(0, -legLength * 0.5f + 0.04f, 0.05f), Vec3(0.17f, 0.08f, 0.28f)),
             figure.bodyColor * Vec4(0.6f, 0.6f, 0.6f, 1.0f)});
    }
    parts.push_back({box(torso, Vec3(0, 0.3f, 0), Vec3(0.42f, 0.6f, 0.24f)), figure.bodyColor});
    // Slightly wider and deeper than the torso, so their faces do not coincide and flicker.
    parts.push_back(
        {box(torso, Vec3(0, 0.44f, 0.0f), Vec3(0.43f, 0.07f, 0.25f)), figure.accentColor});
    parts.push_back(
        {box(torso, Vec3(0, 0.72f, 0.02f), Vec3(0.26f, 0.26f, 0.26f)), figure.skinColor});
    parts.push_back(
        {box(torso, Vec3(0, 0.86f, 0.0f), Vec3(0.28f, 0.06f, 0.28f)), figure.bodyColor});

    Mat4 rightHand(1.0f);
    for (int side = -1; side <= 1; side += 2) {
        const float angle = side < 0 ? p.leftArm : p.rightArm;
        const float x = static_cast<float>(side);
        // The spread is mirrored by side, so a positive one moves both arms outwards.
        const Mat4 shoulder = joint(torso, Vec3(0.27f * x, 0.56f, 0), angle, p.armSpread * x);
        parts.push_back(
            {box(shoulder, Vec3(0, -0.3f, 0), Vec3(0.12f, 0.6f, 0.13f)), figure.bodyColor});
        parts.push_back(
            {box(shoulder, Vec3(0, -0.62f, 0), Vec3(0.11f, 0.1f, 0.11f)), figure.skinColor});
        if (side > 0) {
            // The same point as the centre of the hand's box, so the held thing follows the arm.
            rightHand = glm::translate(shoulder, Vec3(0, -0.62f, 0));
        }
    }
    if (const Held& held = heldOf(weapon); held.drawn) {
        parts.push_back({box(rightHand, held.centre, held.size), held.color});
    }
    return parts;
}

}  // namespace render
