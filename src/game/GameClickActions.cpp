#include "game/GameClickActions.h"

#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"

namespace game {

void GameClickActions::update() {
    InGameManager* hub = InGameManager::GetInstance();
    if (hub->UI_AboutToInteract) {
        return;
    }
    if (hub->constructionMode) {
        constructionClick();
    } else {
        planningClick();
    }
}

void GameClickActions::constructionClick() {
    engine::World& w = world();
    if (!w.input().pointerPressed()) {
        return;
    }
    const engine::Camera* view = engine::Camera::main(w);
    if (view == nullptr) {
        return;
    }
    const engine::Application& app = w.application();
    const engine::Ray ray =
        view->screenPointToRay(w.input().pointerPosition(), app.windowWidth, app.windowHeight);
    const engine::LayerMask buildable =
        engine::Layers::maskOf(engine::Layers::nameToLayer(GameConstants::Buildable));
    engine::RaycastHit hit;
    if (w.physics().raycast(ray.origin, ray.direction, clickReach, buildable, &hit)) {
        InGameManager::GetInstance()->mouseMapClicked(hit.point);
    }
}

}  // namespace game
