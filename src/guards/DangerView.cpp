// [SECTION] Toggle   — the key, the button, what a guard's state says
// [SECTION] Fans     — one per guard: placed every frame, rebuilt when it moved or turned
// [SECTION] Rings    — the noise of running and of a call around each member

#include "guards/DangerView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "characters/Player.h"
#include "characters/inputPlayer.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Layers.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/UiButton.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"
#include "guards/GuardSight.h"
#include "guards/SightFan.h"

namespace guards {
namespace {

// Lifted off the floor so the level's own faces never cover the drawing.
constexpr float kFanLift = 0.05f;
constexpr float kOtherLift = 0.01f;  // the fainter shade, a little under the fill
constexpr float kRingLift = 0.07f;
constexpr float kRingWidth = 0.07f;
// The floor under a point of the fan is sought from a block's height and a little over
// above the guard's floor, down to a block's depth below it.
constexpr float kFloorProbeAbove = 1.5f;
constexpr float kFloorProbeBelow = 1.5f;
constexpr int kRingPoints = 64;
// A fan follows its guard every frame; its rays are cast again once the guard has moved
// or turned this much, at most every few frames, and now and then anyway for what moves
// across them (doors, platforms, other guards).
constexpr float kMovedFar = 0.05f;  // units
constexpr float kTurnedFar = 1.0f;  // degrees
constexpr std::int64_t kLeastFramesBetweenBuilds = 3;
constexpr std::int64_t kFramesBetweenRefreshes = 20;

std::shared_ptr<engine::Material> flatMaterial(const char* name) {
    auto m = std::make_shared<engine::Material>(name);
    m->lit = false;
    m->transparent = true;
    return m;
}

bool isCrouched(const characters::Player& member) {
    return member.input != nullptr && member.input->isCrouched;
}

// A flat, see-through mesh drawn on `object`, its mesh and material named `name`.
std::pair<std::shared_ptr<engine::Mesh>, std::shared_ptr<engine::Material>> addFill(
    engine::GameObject& object, const char* name) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    auto material = flatMaterial(name);
    auto& renderer = object.addComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.receiveFog = false;
    renderer.setMaterial(material);
    return {mesh, material};
}

engine::Vec4 withAlpha(engine::Vec4 c, float a) {
    return {c.r, c.g, c.b, a};
}

float yawDifference(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// Triangles as they come, drawn with both windings so the fan shows whichever way the
// camera looks.
void fillFan(engine::Mesh& mesh, const std::vector<engine::Vec3>& triangles) {
    mesh.positions = triangles;
    mesh.normals.assign(mesh.positions.size(), engine::kUp);
    mesh.uvs.assign(mesh.positions.size(), engine::Vec2(0.0f));
    mesh.indices.clear();
    for (std::uint32_t i = 0; i + 2 < mesh.positions.size(); i += 3) {
        mesh.indices.insert(mesh.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 1});
    }
    mesh.touch();
}

// Where a member with his feet above or below `feet` would stand: the first floor a ray
// down from a block's height above meets, or the guard's own floor where there is none.
float floorAt(engine::Physics& physics, engine::Vec3 feet) {
    engine::RaycastHit hit;
    const auto floor = [](const engine::RaycastHit& h) {
        return engine::Physics::isSolid(h) && h.collider->standable &&
               dynamic_cast<const engine::CharacterController*>(h.collider) == nullptr;
    };
    const engine::Vec3 from = feet + engine::Vec3(0.0f, kFloorProbeAbove, 0.0f);
    if (physics.raycastFirst(from, -engine::kUp, kFloorProbeAbove + kFloorProbeBelow,
                             engine::Layers::kAll, floor, &hit)) {
        return hit.point.y;
    }
    return feet.y;
}

std::vector<engine::Vec3> circle(engine::Vec3 centre, float radius) {
    std::vector<engine::Vec3> points;
    points.reserve(kRingPoints + 1);
    for (int i = 0; i <= kRingPoints; ++i) {
        const float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(kRingPoints);
        points.push_back(centre + engine::yawToForward(yaw) * radius);
    }
    return points;
}

engine::LineRenderer& line(engine::GameObject& object, float width) {
    auto& l = object.addComponent<engine::LineRenderer>();
    l.startWidth = l.endWidth = width;
    return l;
}

}  // namespace

// [SECTION] Toggle --------------------------------------------------------------------------

DangerView::DangerView() {
    registerUiHandler("toggle", [this] { toggle(); });
}

void DangerView::toggle() {
    visible = !visible;
    if (root_) {
        root_->setActive(visible);
    }
    if (engine::UiButton* b = button.get()) {
        if (visible) {
            buttonOffColor_ = b->color;
        }
        b->color = visible ? buttonOnColor : buttonOffColor_;
    }
}

DangerView::Alarm DangerView::alarmOf(const EvilGard& guard) {
    switch (guard.guardState) {
        case EvilGard::GuardState::Dead:
        case EvilGard::GuardState::Sleep:
            return Alarm::Unseeing;
        case EvilGard::GuardState::Combat:
        case EvilGard::GuardState::GracePeriod:
            return Alarm::Combat;
        default:
            return guard.canSeePlayetCount > 0 ? Alarm::Counting : Alarm::Calm;
    }
}

engine::GameObject* DangerView::fanOf(const EvilGard& guard) const {
    for (const GuardFan& fan : fans_) {
        if (fan.guard.get() == &guard && fan.object && fan.object->activeInHierarchy()) {
            return fan.object.get();
        }
    }
    return nullptr;
}

engine::GameObject* DangerView::ringOf(const characters::Player& member, bool call) const {
    for (const NoiseRings& rings : rings_) {
        const engine::LineRenderer* ring = call ? rings.call.get() : rings.run.get();
        if (rings.member.get() == &member && ring != nullptr &&
            ring->gameObject().activeInHierarchy()) {
            return &ring->gameObject();
        }
    }
    return nullptr;
}

void DangerView::onGui() {
    if (!visible) {
        return;
    }
    if (!root_) {
        root_ = engine::Handle<engine::GameObject>(
            &world().createObject("Drawing", &gameObject().transform()));
        fans_.clear();
        rings_.clear();
    }
    refreshFans();
    refreshRings();
}

// [SECTION] Fans ----------------------------------------------------------------------------

void DangerView::refreshFans() {
    const auto& guards = game::InGameManager::GetInstance(world())->allEvilGard();
    // Fans of guards that are gone go with them; guards new to the hub get one.
    std::erase_if(fans_, [this](const GuardFan& fan) {
        if (fan.guard) {
            return false;
        }
        if (fan.object) {
            fan.object->setActive(false);
            world().destroy(*fan.object);
        }
        return true;
    });
    for (const engine::Handle<EvilGard>& guard : guards) {
        if (guard && std::none_of(fans_.begin(), fans_.end(),
                                  [&](const GuardFan& fan) { return fan.guard == guard; })) {
            fans_.push_back(makeFan(*guard));
        }
    }
    for (GuardFan& fan : fans_) {
        if (fan.object) {
            showFan(fan, alarmOf(*fan.guard));
        }
    }
}

DangerView::GuardFan DangerView::makeFan(EvilGard& guard) {
    GuardFan fan;
    fan.guard = engine::Handle<EvilGard>(&guard);
    engine::GameObject& object =
        world().createObject("Fan " + guard.gameObject().name(), &root_->transform());
    fan.object = engine::Handle<engine::GameObject>(&object);
    std::tie(fan.mesh, fan.fill) = addFill(object, "dangerFan");
    engine::GameObject& other = world().createObject("OtherPosture", &object.transform());
    other.transform().setLocalPosition({0.0f, kOtherLift - kFanLift, 0.0f});
    std::tie(fan.otherMesh, fan.otherFill) = addFill(other, "dangerFanOtherPosture");
    object.setActive(false);
    return fan;
}

void DangerView::showFan(GuardFan& fan, Alarm alarm) {
    const EvilGard& guard = *fan.guard;
    const engine::GameObject* eyes = guard.eyePosition.get();
    const bool shows = alarm != Alarm::Unseeing && eyes != nullptr &&
                       inView(eyes->transform().position(), guard.seeDistance);
    fan.object->setActive(shows);
    if (!shows) {
        return;
    }
    const engine::Vec3 eye = eyes->transform().position();
    const float yaw = engine::forwardToYaw(guard.transform().forward());
    const std::int64_t frame = world().time().frame();
    const std::int64_t age = frame - fan.builtFrame;
    const bool changed = glm::distance(eye, fan.builtEye) > kMovedFar ||
                         yawDifference(yaw, fan.builtYaw) > kTurnedFar;
    // A crouch or a stand, or another member taking over, shows at once.
    const characters::Player* member = watchedMember();
    const bool postureChanged = fan.builtFor.get() != member ||
                                (member != nullptr && isCrouched(*member) != fan.builtCrouched);
    if (fan.builtFrame < 0 || postureChanged ||
        (age >= kLeastFramesBetweenBuilds && (changed || age >= kFramesBetweenRefreshes))) {
        rebuildFan(fan, eye, yaw);
    }
    // The drawing follows the guard at once; only its rays wait for the next build.
    engine::Transform& place = fan.object->transform();
    place.setPosition({eye.x, guard.transform().position().y + kFanLift, eye.z});
    place.setEulerAngles({0.0f, yaw, 0.0f});

    engine::Vec4 colour = calmColor;
    float opacity = fillOpacity;
    if (alarm == Alarm::Combat) {
        colour = combatColor;
        opacity = countingOpacity;
    } else if (alarm == Alarm::Counting) {
        colour = countingColor;
        const auto counted = static_cast<float>(guard.detectionMeter());
        opacity = fillOpacity + (countingOpacity - fillOpacity) * counted;
    }
    fan.fill->setColor(withAlpha(colour, opacity));
    fan.otherFill->setColor(withAlpha(colour, otherPostureOpacity));
}

void DangerView::rebuildFan(GuardFan& fan, engine::Vec3 eye, float yaw) {
    const EvilGard& guard = *fan.guard;
    engine::Physics& physics = world().physics();
    characters::Player* member = watchedMember();
    const bool crouched = member != nullptr && isCrouched(*member);
    const float base = guard.transform().position().y;
    const SightEyes eyes{eye, engine::yawToForward(yaw), guard.seeDistance, guard.seeAngle};
    // Without a member to measure, one as tall as the guard's eyes.
    const float fallbackHead = eye.y - base;
    const engine::Quat turn = engine::eulerToQuat({0.0f, yaw, 0.0f});
    const auto seen = [&](engine::Vec3 feet, bool asCrouched) {
        const SightBody body = bodyAt(member, feet, asCrouched, fallbackHead);
        return judgeSight(eyes, body,
                          [&](int, engine::Vec3 target) {
                              return wouldRaySee(physics, eye, target, guard.seeDistance);
                          })
            .seen;
    };
    const SightFan area =
        sightFan(guard.seeDistance, guard.seeAngle, [&](engine::Vec2 local, bool needOther) {
            engine::Vec3 feet =
                turn * engine::Vec3(local.x, 0.0f, local.y) + engine::Vec3(eye.x, base, eye.z);
            feet.y = floorAt(physics, feet);
            FanSample s;
            s.floor = feet.y - base;
            s.seenAsHeIs = seen(feet, crouched);
            if (needOther && !s.seenAsHeIs) {
                s.seenOther = seen(feet, !crouched);
            }
            return s;
        });
    fillFan(*fan.mesh, area.asHeIs);
    fillFan(*fan.otherMesh, area.either);
    fan.builtEye = eye;
    fan.builtYaw = yaw;
    fan.builtFrame = world().time().frame();
    fan.builtFor = engine::Handle<characters::Player>(member);
    fan.builtCrouched = crouched;
}

characters::Player* DangerView::watchedMember() const {
    game::InGameManager* hub = game::InGameManager::GetInstance(world());
    if (characters::Player* current = hub->currentPlayer().get()) {
        return current;
    }
    for (const engine::Handle<characters::Player>& member : hub->allPlayer()) {
        if (member && !member->isDead) {
            return member.get();
        }
    }
    return nullptr;
}

// Whether any of the square around `centre` that holds everything within `radius` lies on
// the main camera's screen; everything is in view without a camera.
bool DangerView::inView(engine::Vec3 centre, float radius) const {
    const engine::Camera* view = engine::Camera::main(world());
    if (view == nullptr) {
        return true;
    }
    const engine::Application& app = world().application();
    const auto w = static_cast<float>(app.windowWidth);
    const auto h = static_cast<float>(app.windowHeight);
    engine::Vec2 low(INFINITY);
    engine::Vec2 high(-INFINITY);
    for (const engine::Vec3 corner : {engine::Vec3(-1, 0, -1), engine::Vec3(-1, 0, 1),
                                      engine::Vec3(1, 0, -1), engine::Vec3(1, 0, 1)}) {
        const engine::Vec3 p =
            view->worldToScreenPoint(centre + corner * radius, app.windowWidth, app.windowHeight);
        if (p.z < 0.0f) {
            return true;  // a corner behind the camera: too close to tell, so draw it
        }
        low = glm::min(low, engine::Vec2(p));
        high = glm::max(high, engine::Vec2(p));
    }
    return low.x < w && high.x > 0.0f && low.y < h && high.y > 0.0f;
}

// [SECTION] Rings ---------------------------------------------------------------------------

void DangerView::refreshRings() {
    game::InGameManager* hub = game::InGameManager::GetInstance(world());
    std::erase_if(rings_, [this](const NoiseRings& rings) {
        if (rings.member) {
            return false;
        }
        for (const auto* ring : {rings.run.get(), rings.call.get()}) {
            if (ring != nullptr) {
                world().destroy(ring->gameObject());
            }
        }
        return true;
    });
    for (const engine::Handle<characters::Player>& member : hub->allPlayer()) {
        if (member && std::none_of(rings_.begin(), rings_.end(),
                                   [&](const NoiseRings& r) { return r.member == member; })) {
            rings_.push_back(makeRings(*member));
        }
    }
    // The records the noise code itself keeps, so a ring shows exactly when guards hear.
    for (NoiseRings& rings : rings_) {
        const characters::Player& member = *rings.member;
        const engine::Vec3 feet = member.transform().position() + engine::Vec3(0, kRingLift, 0);
        const bool running = member.input != nullptr && member.input->madeRunningNoise();
        const bool called = member.calledWithin(callRingTime);
        if (engine::LineRenderer* run = rings.run.get()) {
            run->gameObject().setActive(running);
            if (running) {
                run->setPositions(circle(feet, member.input->callGuardRunRange));
            }
        }
        if (engine::LineRenderer* call = rings.call.get()) {
            call->gameObject().setActive(called);
            if (called) {
                call->setPositions(circle(feet, member.callGuardRange));
                const double since = world().time().fixedTime() - member.lastCallTime;
                const float fade = 1.0f - static_cast<float>(since) / callRingTime;
                call->startColor = call->endColor = withAlpha(callNoiseColor, 0.25f + 0.7f * fade);
            }
        }
    }
}

DangerView::NoiseRings DangerView::makeRings(characters::Player& member) {
    NoiseRings rings;
    rings.member = engine::Handle<characters::Player>(&member);
    const std::string name = member.gameObject().name();
    engine::LineRenderer& run =
        line(world().createObject("Running " + name, &root_->transform()), kRingWidth);
    run.startColor = run.endColor = runNoiseColor;
    rings.run = engine::Handle<engine::LineRenderer>(&run);
    engine::LineRenderer& call =
        line(world().createObject("Call " + name, &root_->transform()), kRingWidth);
    rings.call = engine::Handle<engine::LineRenderer>(&call);
    run.gameObject().setActive(false);
    call.gameObject().setActive(false);
    return rings;
}

}  // namespace guards
