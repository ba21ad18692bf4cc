#include "mechanisms/CircleMeshGenerator.h"

#include <algorithm>

#include "characters/Player.h"
#include "engine/Collider.h"
#include "engine/Layers.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"

namespace mechanisms {
namespace {

// Lifts a mark off the surface its ray met, so it is drawn over it.
constexpr float kMarkLift = 0.005f;
// Forward vectors shorter than this give no direction.
constexpr float kShortestForward = 0.00001f;

// The topmost object above `t`: the camera's mount, which the level placed and which never
// turns, so marks kept there stay where their rays met the floor.
engine::Transform& outermost(engine::Transform& t) {
    engine::Transform* top = &t;
    while (top->parent() != nullptr) {
        top = top->parent();
    }
    return *top;
}

// The first child's renderer of a mark, with a material of its own, so colouring one mark
// leaves the others as they are.
engine::MeshRenderer* ownSprite(engine::GameObject& mark) {
    if (mark.transform().childCount() == 0) {
        return nullptr;
    }
    auto* sprite = mark.transform().getChild(0)->gameObject().getComponent<engine::MeshRenderer>();
    if (sprite != nullptr && sprite->material()) {
        sprite->setMaterial(std::make_shared<engine::Material>(*sprite->material()));
    }
    return sprite;
}

}  // namespace

void CircleMeshGenerator::start() {
    makeHolder();
    if (!markTemplate) {
        return;
    }
    // The template is a recipe, not an object: its mark's colour is read off a copy made
    // for the purpose and dropped at once.
    engine::GameObject& probe = world().instantiate(markTemplate, &transform(), false);
    if (probe.transform().childCount() > 0) {
        const auto* sprite =
            probe.transform().getChild(0)->gameObject().getComponent<engine::MeshRenderer>();
        if (sprite != nullptr && sprite->material()) {
            initMarkcolor = sprite->material()->color();
        }
    }
    world().destroy(probe);
}

void CircleMeshGenerator::makeHolder() {
    if (!holder) {
        holder = engine::Handle<engine::GameObject>(
            &world().createObject("RayLines", &gameObject().transform()));
        lines_.clear();
    }
}

engine::Transform* CircleMeshGenerator::lineHolder() const {
    return holder ? &holder->transform() : nullptr;
}

void CircleMeshGenerator::update() {
    if (!game::InGameManager::GetInstance(world())->gameStarted()) {
        return;
    }
    createMarks();
    if (originPoint) {
        const engine::Transform& eye = originPoint->transform();
        CastCone(eye.position(), eye.forward(), eye.rotation());
    }
}

void CircleMeshGenerator::createMarks() {
    if (currentMarks == rayCount) {
        return;
    }
    currentMarks = rayCount;
    // The earlier set stays in the scene; this cone no longer moves or colours it.
    marks.clear();
    markSprites.clear();
    engine::Transform& keeper = outermost(transform());
    for (int i = 0; i < rayCount; ++i) {
        if (!markTemplate) {
            marks.emplace_back();
            markSprites.emplace_back();
            continue;
        }
        engine::GameObject& m = world().instantiate(markTemplate, &keeper, true);
        marks.emplace_back(&m);
        markSprites.emplace_back(ownSprite(m));
    }
}

float CircleMeshGenerator::rayAngle(int i) const {
    // One ray has no spread to share out: it looks straight ahead.
    const float t =
        rayCount > 1
            ? std::clamp(static_cast<float>(i) / static_cast<float>(rayCount - 1), 0.0f, 1.0f)
            : 0.5f;
    return -coneAngle / 2.0f + t * coneAngle;
}

void CircleMeshGenerator::CastCone(engine::Vec3 origin, engine::Vec3 forward,
                                   engine::Quat rotation) {
    const float length = glm::length(forward);
    forward = length < kShortestForward ? engine::Vec3(0.0f) : forward / length;
    const engine::Vec3 up = rotation * engine::kUp;
    const int count = std::max(rayCount, 0);
    keepLines(count);
    game::InGameManager& hub = *game::InGameManager::GetInstance(world());
    for (int i = 0; i < count; ++i) {
        const engine::Vec3 direction = engine::angleAxis(rayAngle(i), up) * forward;
        engine::Vec3 end = origin + direction * rayDistance;
        engine::GameObject* m = mark(i);
        if (m != nullptr) {
            m->setActive(false);
        }
        engine::RaycastHit hit;
        if (firstSolidHit(origin, direction, hit)) {
            end = hit.point;
            const characters::Player* member =
                hit.gameObject != nullptr
                    ? hit.gameObject->getComponentInParent<characters::Player>()
                    : nullptr;
            if (member != nullptr && !member->isHiddenInSmoke()) {
                hub.raiseAlert(game::Cause::camera());
                colourMark(i, alertColor);
                callGuards(*member);
            } else if (m != nullptr) {
                m->transform().setPosition(hit.point + engine::Vec3(0.0f, kMarkLift, 0.0f));
                m->setActive(true);
                colourMark(i, hub.alertActive() ? alertColor : initMarkcolor);
            }
        }
        drawRay(i, origin, end, hub.alertActive());
    }
}

bool CircleMeshGenerator::firstSolidHit(engine::Vec3 origin, engine::Vec3 direction,
                                        engine::RaycastHit& hit) const {
    // Smoke never stops a ray, and neither do the volumes nobody can see (goal areas,
    // pickups, the boxes of gates and camera marks): what stands behind them is seen.
    static const engine::LayerMask kNotSmoke =
        engine::Layers::kAll & ~engine::Layers::mask({"Smoke"});
    return world().physics().raycastFirst(origin, direction, rayDistance, kNotSmoke,
                                          engine::Physics::isSolid, &hit);
}

void CircleMeshGenerator::callGuards(const characters::Player& pl) {
    const engine::Vec3 here = transform().position();
    const engine::Vec3 noise = pl.transform().position();
    for (const engine::Handle<guards::EvilGard>& guard :
         game::InGameManager::GetInstance(world())->allEvilGard()) {
        if (guard && glm::distance(guard->transform().position(), here) <= callGuardRange) {
            guard->playerCalled(noise);
        }
    }
}

engine::GameObject* CircleMeshGenerator::mark(int i) const {
    return i >= 0 && static_cast<size_t>(i) < marks.size() ? marks[static_cast<size_t>(i)].get()
                                                           : nullptr;
}

void CircleMeshGenerator::colourMark(int i, engine::Vec4 colour) const {
    if (i < 0 || static_cast<size_t>(i) >= markSprites.size()) {
        return;
    }
    const engine::MeshRenderer* sprite = markSprites[static_cast<size_t>(i)].get();
    if (sprite != nullptr && sprite->material()) {
        sprite->material()->setColor(colour);
    }
}

// [SECTION] Lines ---------------------------------------------------------------------------

void CircleMeshGenerator::keepLines(int count) {
    makeHolder();
    // One line per ray, kept from frame to frame and redrawn: a level's cameras would
    // otherwise make and destroy their lines sixty times a second.
    std::erase_if(lines_, [](const engine::Handle<engine::LineRenderer>& l) { return !l; });
    while (static_cast<int>(lines_.size()) > count) {
        world().destroy(lines_.back()->gameObject());
        lines_.pop_back();
    }
    while (static_cast<int>(lines_.size()) < count) {
        auto& line = world()
                         .createObject("RayLine", &holder->transform())
                         .addComponent<engine::LineRenderer>();
        // White, so the line shows its material's colour as it is.
        line.startColor = line.endColor = engine::Vec4(1.0f);
        lines_.emplace_back(&line);
    }
}

void CircleMeshGenerator::drawRay(int i, engine::Vec3 from, engine::Vec3 to, bool alert) {
    engine::LineRenderer& line = *lines_[static_cast<size_t>(i)];
    line.useWorldSpace = true;
    line.setPositionCount(2);
    line.setPosition(0, from);
    line.setPosition(1, to);
    line.startWidth = line.endWidth = lineWidth;
    line.material = alert ? lineMaterialAlert : lineMaterial;
}

}  // namespace mechanisms
