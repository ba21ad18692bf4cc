/*
 * Eases the camera each frame toward a point above and behind the current member and turns it to
 * face him.
 */
#include "camera/LevelViewCamera.h"

#include <cmath>

#include "characters/Player.h"
#include "engine/World.h"
#include "game/InGameManager.h"

namespace camera {

void LevelViewCamera::update() {
    const engine::Handle<characters::Player> member = game::InGameManager::GetInstance()->currentPlayer();
    if (!member) {
        return;
    }
    const engine::Vec3 target = member->transform().position();
    const engine::Vec3 wanted = target + engine::Vec3(0.0f, height, -distance);
    engine::Transform& t = transform();
    // The exponential makes the easing independent of frame rate: at follow 6, a 1/60 s frame
    // covers about 0.095.
    const float k = 1.0f - std::exp(-follow * world().time().deltaTime());
    t.setPosition(glm::mix(t.position(), wanted, k));
    t.lookAt(target);
}

}  // namespace camera
