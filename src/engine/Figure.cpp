/*
 * Finds the weapon a figure shows by searching its direct children.
 */
#include "engine/Figure.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

FigureWeapon Figure::carried() const {
    if (!attached()) {
        return weapon;
    }
    for (const Transform* child : transform().children()) {
        const GameObject& o = child->gameObject();
        // Only the child's own flag counts, so an inactive figure still reports its prop's weapon.
        if (!o.activeSelf()) {
            continue;
        }
        if (const auto* prop = o.getComponent<FigureProp>()) {
            return prop->weapon;
        }
    }
    return weapon;
}

}  // namespace engine
