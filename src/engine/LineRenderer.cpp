/*
 * Replaces single points of a polyline and converts stored points to world space, through the
 * object's transform when they are local.
 */
#include "engine/LineRenderer.h"

#include "engine/GameObject.h"

namespace engine {

void LineRenderer::setPosition(int index, Vec3 p) {
    // An index outside the list is ignored; the list never grows here.
    if (index >= 0 && index < positionCount()) {
        points[static_cast<size_t>(index)] = p;
    }
}

Vec3 LineRenderer::worldPoint(int index) const {
    const Vec3 p = points[static_cast<size_t>(index)];
    return useWorldSpace ? p : gameObject().transform().transformPoint(p);
}

}  // namespace engine
