#pragma once
// A planning squad member as the scene sets one up: its orders, walker, feet point,
// animator, route lines and selection rings.

#include "engine/Animator.h"
#include "engine/LineRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "orders/Humain.h"
#include "orders/mouvement.h"

namespace testing_support {

inline engine::LineRenderer& childLine(engine::GameObject& parent, const char* name) {
    engine::GameObject& o = parent.world().createObject(name);
    o.transform().setParent(&parent.transform(), false);
    return o.addComponent<engine::LineRenderer>();
}

/// A member standing with its feet at `feet`.
inline orders::Humain& planningMember(engine::World& world, engine::Vec3 feet,
                                      const char* name = "Black") {
    engine::GameObject& o = world.createObject(name);
    o.transform().setPosition(feet);
    o.addComponent<orders::mouvement>();
    auto& humain = o.addComponent<orders::Humain>();
    engine::GameObject& feetPoint = world.createObject("Feet");
    feetPoint.transform().setParent(&o.transform(), false);
    humain.feetForPathing = &feetPoint;
    humain.anim = &o.addComponent<engine::Animator>();
    humain.lineRender = &childLine(o, "Route");
    humain.lineRenderLighter = &childLine(o, "RouteLighter");
    humain.circleUnderPlayer = &childLine(o, "Ring");
    humain.circleUnderPlayerLighter = &childLine(o, "RingLighter");
    return humain;
}

}  // namespace testing_support
