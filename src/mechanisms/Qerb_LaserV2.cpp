#include "mechanisms/Qerb_LaserV2.h"

#include <algorithm>
#include <cmath>

#include "engine/BoxCollider.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/ParticleEffect.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace mechanisms {

namespace {

// Every effect on `o` and below it, the inactive ones too: an effect switched off in the
// scene still belongs to the beam.
void collectEffects(const engine::GameObject& o,
                    std::vector<engine::Handle<engine::ParticleEffect>>& into) {
    for (engine::ParticleEffect* effect : o.getComponents<engine::ParticleEffect>()) {
        into.emplace_back(effect);
    }
    for (const engine::Transform* child : o.transform().children()) {
        collectEffects(child->gameObject(), into);
    }
}

// Every layer but the beams' own: the emitters of one gate, or of two gates that face each
// other, never cut each other's beams.
engine::LayerMask beamMask() {
    return engine::Layers::kAll & ~engine::Layers::maskOf(engine::Layers::nameToLayer("LaserBox"));
}

// The first solid thing along the beam ends it: trigger volumes (goal areas, marks, smoke,
// pickups, other gates' boxes) let it through, or the gate's box would shrink and open a
// hole in it.
bool firstSolidHit(engine::Physics& physics, engine::Vec3 start, engine::Vec3 forward, float length,
                   engine::RaycastHit& solid) {
    return physics.raycastFirst(start, forward, length, beamMask(), engine::Physics::isSolid,
                                &solid);
}

// Rebuilding a box costs a physics body; most frames the beam keeps its length.
void fitBox(engine::BoxCollider& box, engine::Vec3 size, engine::Vec3 centre) {
    if (box.size() != size) {
        box.setSize(size);
    }
    if (box.center() != centre) {
        box.setCenter(centre);
    }
}

}  // namespace

void Qerb_LaserV2::awake() {
    if (haveCollider) {
        collider = &gameObject().addComponent<engine::BoxCollider>();
        // A beam stops bodies; it is never ground: nobody lands on it, steps onto it or is
        // lifted out of it onto its top.
        collider->standable = false;
        colliderTrigguer = &gameObject().addComponent<engine::BoxCollider>();
        colliderTrigguer->setTrigger(true);
    }
    Laser = gameObject().getComponent<engine::LineRenderer>();
    collectEffects(gameObject(), Effects);
    if (HitEffect) {
        collectEffects(*HitEffect, Hit);
    }
    endPoint_ = transform().position();
}

void Qerb_LaserV2::update() {
    if (Laser && Laser->material) {
        // The renderer draws lines flat; the scales are kept on the material for a
        // textured beam.
        Laser->material->textureScale = {Length.x, Length.y};
        Laser->material->setFloat("_NoiseScaleX", Length.z);
        Laser->material->setFloat("_NoiseScaleY", Length.w);
    }
    if (!Laser || UpdateSaver) {
        return;
    }
    const engine::Vec3 start = transform().position();
    const engine::Vec3 forward = transform().forward();
    engine::RaycastHit solid;
    const bool hit = firstSolidHit(world().physics(), start, forward, MaxLength, solid);
    endPoint_ = hit ? solid.point : start + forward * MaxLength;
    Laser->setPositions({start, endPoint_});
    updateCollider(endPoint_);
    if (hit) {
        if (HitEffect) {
            engine::Transform& effect = HitEffect->transform();
            effect.setPosition(endPoint_ + solid.normal * HitOffset);
            if (useLaserRotation) {
                effect.setRotation(transform().rotation());
            } else {
                effect.lookAt(effect.position() + solid.normal);
            }
        }
        for (const auto& effect : Effects) {
            if (effect && !effect->isPlaying()) {
                effect->play();
            }
        }
    } else {
        if (HitEffect) {
            HitEffect->transform().setPosition(endPoint_);
        }
        for (const auto& effect : Hit) {
            if (effect && effect->isPlaying()) {
                effect->stop();
            }
        }
    }

    const float length = glm::distance(start, endPoint_);
    Length.x = MainTextureLength * length;
    Length.z = NoiseTextureLength * length;
    if (!Laser->enabled() && !LaserSaver) {
        LaserSaver = true;
        Laser->setEnabled(true);
    }
}

// The boxes lie along the beam's own forward axis and take its horizontal length, so a gate
// turned toward x blocks as one facing z does.
void Qerb_LaserV2::updateCollider(engine::Vec3 endPoint) {
    const engine::Vec3 start = transform().position();
    const float length = std::hypot(start.x - endPoint.x, start.z - endPoint.z);
    if (collider) {
        const float depth = std::max(length, boxMinSize);
        fitBox(*collider, {boxMinSize, boxMinSize, depth}, {0.0f, 0.0f, depth * 0.5f});
    }
    if (colliderTrigguer) {
        const float depth = length < boxMinSize ? boxTrigguerMinSize : length;
        fitBox(*colliderTrigguer, {boxTrigguerMinSize, boxTrigguerMinSize, depth},
               {0.0f, 0.0f, depth * 0.5f});
    }
}

}  // namespace mechanisms
