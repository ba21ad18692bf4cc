#include "game/GameClickActions.h"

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
    if (hub->UI_AboutToInteract) {
        return;
    }
    if (hub->constructionMode) {
        constructionClick();
    } else {
        planningClick();
    }
}

bool GameClickActions::pointerPressHit(engine::LayerMask mask, engine::RaycastHit& hit) {
    engine::World& w = world();
    if (!w.input().pointerPressed()) {
        return false;
    }
    const engine::Camera* view = engine::Camera::main(w);
    if (view == nullptr) {
        return false;
    }
    const engine::Application& app = w.application();
    const engine::Ray ray =
        view->screenPointToRay(w.input().pointerPosition(), app.windowWidth, app.windowHeight);
    return w.physics().raycast(ray.origin, ray.direction, clickReach, mask, &hit);
}

void GameClickActions::constructionClick() {
    const engine::LayerMask buildable =
        engine::Layers::maskOf(engine::Layers::nameToLayer(GameConstants::Buildable));
    engine::RaycastHit hit;
    if (pointerPressHit(buildable, hit)) {
        InGameManager::GetInstance(world())->mouseMapClicked(hit.point);
    }
}

void GameClickActions::inGamePlaying() {
    const engine::LayerMask tappable =
        engine::Layers::mask({GameConstants::WalkableLayer, GameConstants::PathJoinLayer,
                              GameConstants::PathHandleLayer, GameConstants::PlayerLayer});
    engine::RaycastHit hit;
    if (!pointerPressHit(tappable, hit) || hit.gameObject == nullptr) {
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
        currentHumain = tapped;
        hub->playerSelected(*tapped);
    } else if (layer == engine::Layers::nameToLayer(GameConstants::WalkableLayer)) {
        if (orders::Humain* planner = hub->m_currentHumain.get()) {
            planner->AddWayPoint(hit.point);
        }
    }
}

}  // namespace game
