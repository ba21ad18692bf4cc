/*
 * Switches a waypoint handle between its two looks by toggling child objects, skipping either one
 * that is unset.
 */
#include "orders/RouteEndMark.h"

namespace orders {

void RouteEndMark::showNoRoute(bool none) {
    showingNoRoute_ = none;
    if (engine::GameObject* usual = reachable.get()) {
        usual->setActive(!none);
    }
    if (engine::GameObject* red = unreachable.get()) {
        red->setActive(none);
    }
}

}  // namespace orders
