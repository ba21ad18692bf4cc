/*
 * Turns a pointer press into a game action by casting a ray from the main camera and acting on
 * what it meets. Each update takes either the construction or the planning route, as the hub's
 * mode says. Construction passes the point hit to the hub, while inGamePlaying selects a member or
 * gives the current one a way point. The hub holds the current member, which both selection and
 * way points read.
 */
#include "game/GameClickActions.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"

namespace game {

void GameClickActions::update() {
    InGameManager* hub = InGameManager::GetInstance(world());
    // A press lasts one frame, so one made while this flag is set is dropped, not delayed.
    if (hub->UI_AboutToInteract) {
        return;
    }
    if (hub->constructionMode) {
        constructionClick();
    } else {
        planningClick();
    }
}

// Writes the ray only when it returns true, which needs both a press this frame and a main camera.
bool GameClickActions::pointerPressRay(engine::Ray& ray) {
    engine::World& w = world();
    if (!w.input().pointerPressed()) {
        return false;
    }
    const engine::Camera* view = engine::Camera::main(w);
    if (view == nullptr) {
        return false;
    }
    const engine::Application& app = w.application();
    ray = view->screenPointToRay(w.input().pointerPosition(), app.windowWidth, app.windowHeight);
    return true;
}

// The raycast is skipped when there is no press, so hit may only be read after true.
bool GameClickActions::pointerPressHit(engine::LayerMask mask, engine::RaycastHit& hit) {
    engine::Ray ray;
    return pointerPressRay(ray) &&
           world().physics().raycast(ray.origin, ray.direction, clickReach, mask, &hit);
}

// Lets repeated presses step through members who overlap on screen. With squad members 0 and 2
// under the pointer, 2 is chosen while 0 is current, and 0 while 2 or anyone else is current.
orders::Humain* GameClickActions::memberToSelect(const engine::Ray& ray, orders::Humain& nearest) {
    const InGameManager* hub = InGameManager::GetInstance(world());
    // Members outside the squad list come after it, nearest first.
    std::vector<std::pair<std::size_t, orders::Humain*>> under;
    const engine::LayerMask members =
        engine::Layers::maskOf(engine::Layers::nameToLayer(GameConstants::PlayerLayer));
    const auto hits = world().physics().raycastAll(ray.origin, ray.direction, clickReach, members);
    for (const engine::RaycastHit& hit : hits) {
        auto* member = hit.gameObject != nullptr
                           ? hit.gameObject->getComponentInParent<orders::Humain>()
                           : nullptr;
        // A member hit through two colliders must be listed once: otherwise the entry after the
        // current member could be himself, and the stepping would stick.
        if (member == nullptr || std::any_of(under.begin(), under.end(), [member](const auto& e) {
                return e.second == member;
            })) {
            continue;
        }
        const int index = hub->squadIndexOf(*member);
        under.emplace_back(
            index >= 0 ? static_cast<std::size_t>(index) : hits.size() + under.size(), member);
    }
    if (under.empty()) {
        return &nearest;
    }
    std::stable_sort(under.begin(), under.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto chosen = std::find_if(under.begin(), under.end(), [hub](const auto& e) {
        return e.second == hub->m_currentHumain.get();
    });
    // Starts from the front when the current member is not under the pointer or is the last in the
    // list.
    if (chosen == under.end() || std::next(chosen) == under.end()) {
        return under.front().second;
    }
    return std::next(chosen)->second;
}

void GameClickActions::constructionClick() {
    const engine::LayerMask buildable =
        engine::Layers::maskOf(engine::Layers::nameToLayer(GameConstants::Buildable));
    engine::RaycastHit hit;
    if (pointerPressHit(buildable, hit)) {
        InGameManager::GetInstance(world())->mouseMapClicked(hit.point);
    }
}

// One raycast covers all four layers, so the nearest object decides. A path join or handle in
// front of the floor takes the press: the point is still recorded in the hub, but no way point is
// added.
void GameClickActions::inGamePlaying() {
    const engine::LayerMask tappable =
        engine::Layers::mask({GameConstants::WalkableLayer, GameConstants::PathJoinLayer,
                              GameConstants::PathHandleLayer, GameConstants::PlayerLayer});
    engine::Ray ray;
    engine::RaycastHit hit;
    if (!pointerPressRay(ray) ||
        !world().physics().raycast(ray.origin, ray.direction, clickReach, tappable, &hit) ||
        hit.gameObject == nullptr) {
        return;
    }
    InGameManager* hub = InGameManager::GetInstance(world());
    hub->isLastMapClicked = true;
    hub->lastMapClicked = hit.point;
    const int layer = hit.gameObject->layer();
    if (layer == engine::Layers::nameToLayer(GameConstants::PlayerLayer)) {
        // The collider may sit on a part of the member's body.
        orders::Humain* tapped = hit.gameObject->getComponentInParent<orders::Humain>();
        if (tapped == nullptr) {
            engine::debugLog("inGamePlaying: " + hit.gameObject->name() + " has no Humain");
            return;
        }
        tapped = memberToSelect(ray, *tapped);
        currentHumain = tapped;
        hub->playerSelected(*tapped);
    } else if (layer == engine::Layers::nameToLayer(GameConstants::WalkableLayer)) {
        // With no current member, a press on the floor only records the point.
        if (orders::Humain* planner = hub->m_currentHumain.get()) {
            planner->AddWayPoint(hit.point);
        }
    }
}

}  // namespace game
