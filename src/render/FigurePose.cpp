#include "render/FigurePose.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace render {
namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

bool has(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// Joint angles in degrees; negative pitch swings a limb forward.
struct Pose {
    float hipHeight = 0.86f;
    float lean = 0.0f;  // torso pitch, forward positive
    float leftLeg = 0.0f;
    float rightLeg = 0.0f;
    float leftKnee = 0.0f;
    float rightKnee = 0.0f;
    float leftArm = 0.0f;
    float rightArm = 0.0f;
    float armSpread = 4.0f;  // roll outward
    float lying = 0.0f;      // 0 standing .. 1 flat on the back
    bool weaponRaised = false;
};

// The weapon in hand follows from the state's name where it says one ("WalkRifle"), else
// from what the figure carries.
engine::FigureWeapon weaponOf(const std::string& state, engine::FigureWeapon carried) {
    if (has(state, "Rifle") || has(state, "Alert") || has(state, "standFire"))
        return engine::FigureWeapon::Rifle;
    if (has(state, "Pistol"))
        return engine::FigureWeapon::Pistol;
    if (has(state, "Knife"))
        return engine::FigureWeapon::Knife;
    if (has(state, "Throw"))
        return engine::FigureWeapon::Grenade;
    return carried;
}

Pose choosePose(const std::string& state, float t, engine::FigureWeapon carried) {
    Pose p;
    const float cycle = std::sin(t * 6.2831853f);
    if (has(state, "Dead")) {
        p.lying = std::min(1.0f, t / 0.6f);
        p.leftArm = p.rightArm = -20.0f;
        p.armSpread = 30.0f;
        return p;
    }
    if (has(state, "Climb")) {
        p.leftArm = -170.0f + 20.0f * cycle;
        p.rightArm = -170.0f - 20.0f * cycle;
        p.leftLeg = -40.0f * std::max(0.0f, cycle);
        p.rightLeg = -40.0f * std::max(0.0f, -cycle);
        p.leftKnee = -p.leftLeg;
        p.rightKnee = -p.rightLeg;
        return p;
    }
    const engine::FigureWeapon weapon = weaponOf(state, carried);
    const bool sneak = has(state, "Sneak");
    const bool run = has(state, "Run");
    const bool walk = has(state, "Walk") || run;
    const bool fire = has(state, "Fire") || has(state, "standFire");
    const bool alert = has(state, "Alert");
    // Crouched legs, then the stride on top of them.
    if (sneak) {
        p.hipHeight = 0.55f;
        p.lean = 25.0f;
        p.leftLeg = p.rightLeg = -55.0f;
        p.leftKnee = p.rightKnee = 95.0f;
    }
    if (walk) {
        const float swing = run ? 45.0f : (sneak ? 18.0f : 25.0f);
        p.leftLeg += swing * cycle;
        p.rightLeg -= swing * cycle;
        p.leftKnee += std::max(0.0f, swing * 0.8f * -cycle);
        p.rightKnee += std::max(0.0f, swing * 0.8f * cycle);
        p.leftArm = -swing * 0.8f * cycle;
        p.rightArm = swing * 0.8f * cycle;
        if (run) {
            p.lean += 14.0f;
        }
    } else if (!sneak) {
        p.armSpread += 2.0f * std::sin(t * 3.0f);  // breathing
    }
    // A shot's recoil: a jolt at the start of each play; a shooter braces with one foot
    // forward, which tells firing from merely aiming.
    const float recoil = fire ? 12.0f * std::max(0.0f, 1.0f - std::fmod(t, 1.0f) * 4.0f) : 0.0f;
    if (fire && !walk) {
        p.leftLeg -= 16.0f;
        p.rightLeg += 10.0f;
        p.lean -= 5.0f;
    }
    if (has(state, "Kick")) {
        const float k = std::sin(std::min(1.0f, t) * 3.1415926f);
        p.rightLeg = -85.0f * k - 10.0f;
        p.lean = -10.0f * k - 4.0f;
        p.leftArm = -30.0f * k - 10.0f;
        return p;
    }
    switch (weapon) {
        case engine::FigureWeapon::Rifle: {
            // Both hands on it: at rest it hangs, ready it points ahead, aimed at the eye.
            const bool aimed = fire || alert || has(state, "SneakIdle");
            const bool ready = has(state, "IdleStand") || (walk && has(state, "Rifle"));
            const float arm = aimed ? (run ? -70.0f : -85.0f) : (ready ? -40.0f : -15.0f);
            p.rightArm = arm + recoil;
            p.leftArm = arm + 10.0f + recoil;
            p.armSpread = -12.0f;
            p.weaponRaised = aimed;
            break;
        }
        case engine::FigureWeapon::Pistol:
            p.rightArm = fire ? -90.0f + recoil : (run ? -35.0f : -22.0f);
            p.armSpread = fire ? -4.0f : p.armSpread;
            break;
        case engine::FigureWeapon::Knife: {
            // A stab: drawn back, then thrust ahead.
            const float k = std::fmod(t, 1.0f);
            p.rightArm = fire ? (k < 0.3f ? -20.0f + 60.0f * (k / 0.3f)
                                          : 40.0f - 140.0f * std::min(1.0f, (k - 0.3f) / 0.3f))
                              : (run ? -38.0f : -26.0f);
            break;
        }
        case engine::FigureWeapon::Grenade: {
            if (!has(state, "Throw")) {
                p.rightArm = -12.0f;
                break;
            }
            const float k = std::min(1.0f, t);
            p.rightArm = k < 0.4f ? -160.0f * (k / 0.4f) : -160.0f + 140.0f * ((k - 0.4f) / 0.6f);
            p.lean = -6.0f + 12.0f * k;
            break;
        }
        case engine::FigureWeapon::None:
            break;
    }
    return p;
}

Mat4 box(const Mat4& at, Vec3 centre, Vec3 size) {
    return glm::scale(glm::translate(at, centre), size);
}

Mat4 joint(const Mat4& at, Vec3 pivot, float pitch, float roll = 0.0f) {
    Mat4 m = glm::translate(at, pivot);
    m = glm::rotate(m, glm::radians(roll), Vec3(0, 0, 1));
    return glm::rotate(m, glm::radians(pitch), Vec3(1, 0, 0));
}

}  // namespace

std::vector<FigurePart> poseFigure(const engine::Figure& figure, const std::string& state,
                                   float normalizedTime) {
    const engine::FigureWeapon carried = figure.carried();
    const Pose p = choosePose(state, normalizedTime, carried);
    const engine::FigureWeapon weapon = weaponOf(state, carried);
    const float s = figure.height / 1.8f;
    std::vector<FigurePart> parts;
    Mat4 root = glm::translate(Mat4(1.0f), figure.footOffset);
    root = glm::scale(root, Vec3(s));
    if (p.lying > 0.0f) {
        // Falls backwards about the heels.
        root = glm::translate(root, Vec3(0, 0.12f * p.lying, 0));
        root = glm::rotate(root, glm::radians(-88.0f * p.lying), Vec3(1, 0, 0));
    }
    const Mat4 hips = glm::translate(root, Vec3(0, p.hipHeight, 0));
    const Mat4 torso = glm::rotate(hips, glm::radians(p.lean), Vec3(1, 0, 0));

    const float legLength = 0.86f;
    for (int side = -1; side <= 1; side += 2) {
        const float angle = side < 0 ? p.leftLeg : p.rightLeg;
        const float knee = side < 0 ? p.leftKnee : p.rightKnee;
        const Mat4 thigh = joint(hips, Vec3(0.11f * side, 0, 0), angle);
        parts.push_back(
            {box(thigh, Vec3(0, -legLength * 0.25f, 0), Vec3(0.17f, legLength * 0.5f, 0.19f)),
             figure.legColor});
        const Mat4 shin = joint(thigh, Vec3(0, -legLength * 0.5f, 0), knee);
        parts.push_back(
            {box(shin, Vec3(0, -legLength * 0.25f, 0), Vec3(0.16f, legLength * 0.5f, 0.18f)),
             figure.legColor});
        parts.push_back(
            {box(shin, Vec3(0, -legLength * 0.5f + 0.04f, 0.05f), Vec3(0.17f, 0.08f, 0.28f)),
             figure.bodyColor * Vec4(0.6f, 0.6f, 0.6f, 1.0f)});
    }
    parts.push_back({box(torso, Vec3(0, 0.3f, 0), Vec3(0.42f, 0.6f, 0.24f)), figure.bodyColor});
    parts.push_back(
        {box(torso, Vec3(0, 0.44f, 0.0f), Vec3(0.43f, 0.07f, 0.25f)), figure.accentColor});
    parts.push_back(
        {box(torso, Vec3(0, 0.72f, 0.02f), Vec3(0.26f, 0.26f, 0.26f)), figure.skinColor});
    parts.push_back(
        {box(torso, Vec3(0, 0.86f, 0.0f), Vec3(0.28f, 0.06f, 0.28f)), figure.bodyColor});

    Mat4 rightHand(1.0f);
    for (int side = -1; side <= 1; side += 2) {
        const float angle = side < 0 ? p.leftArm : p.rightArm;
        const Mat4 shoulder = joint(torso, Vec3(0.27f * side, 0.56f, 0), angle, p.armSpread * side);
        parts.push_back(
            {box(shoulder, Vec3(0, -0.3f, 0), Vec3(0.12f, 0.6f, 0.13f)), figure.bodyColor});
        parts.push_back(
            {box(shoulder, Vec3(0, -0.62f, 0), Vec3(0.11f, 0.1f, 0.11f)), figure.skinColor});
        if (side > 0) {
            rightHand = glm::translate(shoulder, Vec3(0, -0.62f, 0));
        }
    }
    const Vec4 metal(0.12f, 0.12f, 0.13f, 1.0f);
    switch (weapon) {
        case engine::FigureWeapon::None:
            break;
        case engine::FigureWeapon::Knife:
            parts.push_back({box(rightHand, Vec3(0, -0.12f, 0.04f), Vec3(0.03f, 0.22f, 0.05f)),
                             Vec4(0.75f, 0.75f, 0.8f, 1)});
            break;
        case engine::FigureWeapon::Pistol:
            parts.push_back(
                {box(rightHand, Vec3(0, -0.1f, 0.04f), Vec3(0.05f, 0.16f, 0.09f)), metal});
            break;
        case engine::FigureWeapon::Rifle:
            parts.push_back(
                {box(rightHand, Vec3(-0.05f, -0.25f, 0.04f), Vec3(0.06f, 0.75f, 0.09f)), metal});
            break;
        case engine::FigureWeapon::Grenade:
            parts.push_back({box(rightHand, Vec3(0, -0.06f, 0.02f), Vec3(0.1f, 0.12f, 0.1f)),
                             Vec4(0.3f, 0.35f, 0.25f, 1)});
            break;
    }
    return parts;
}

}  // namespace render
