/*
 * Everything hangs on one clock: start() stamps the frame time, and elapsed() measures from it for
 * both update() and onGui(). While the fuse burns, update() pushes the moving body; then it swaps
 * the body once for the smoke, and at last has the grenade removed from the players and destroys
 * it. onGui() only shows the clock as a countdown.
 */
#include "characters/grenad.h"

#include <cmath>
#include <string>

#include "engine/ParticleEffect.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"

namespace characters {

void grenad::start() {
    startTime = static_cast<float>(world().time().frameTime());
}

float grenad::elapsed() const {
    return static_cast<float>(world().time().frameTime()) - startTime;
}

bool grenad::isSmokeActive() const {
    return elapsed() > timerToSmoke;
}

int grenad::fuseSecondsLeft() const {
    if (isSmokeActive()) {
        return 0;
    }
    // At 2.2 s of a 3 s fuse, 0.8 rounds up to 1; at exactly 3 s the smoke is not active yet, but
    // the result is already 0.
    return static_cast<int>(std::ceil(timerToSmoke - elapsed()));
}

void grenad::onGui() {
    const int left = fuseSecondsLeft();
    if (fuseLabel) {
        engine::GameObject& label = fuseLabel->gameObject();
        if (label.activeSelf() != (left > 0)) {
            label.setActive(left > 0);
        }
        if (left > 0) {
            label.transform().setPosition(transform().position() +
                                          engine::Vec3(0.0f, fuseLabelHeight, 0.0f));
            fuseLabel->text = std::to_string(left);
        }
    }
    if (fizz && left == 0 && fizz->isPlaying()) {
        fizz->stop();
    }
}

void grenad::update() {
    const float t = elapsed();
    if (t > timerToSmoke && !smokePocessingDone) {
        startSmoke();
    }
    if (t > expireTime + timerToSmoke) {
        // Reached after 13 s with the defaults; the players drop the grenade first, while its
        // handle still names a live object.
        game::InGameManager::GetInstance(world())->removeSmokeGrenadFromAllPlayers(
            engine::Handle<engine::GameObject>(&gameObject()));
        world().destroy(gameObject());
        return;
    }
    // A body at rest is not pushed: the push only carries a throw that is under way.
    if (!smokePocessingDone && rb && glm::length(rb->velocity()) > 0.1f) {
        rb->addForce(direction);
        // The pushes run d, d/2, d/4 and so on, so their sum stays below 2d however many frames
        // the flight takes.
        direction *= 0.5f;
    }
}

void grenad::startSmoke() {
    smokePocessingDone = true;
    if (smoke) {
        smoke->setActive(true);
        smoke->transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    }
    if (boxCollider) {
        boxCollider->setEnabled(true);
    }
    if (clip) {
        clip->setEnabled(true);
        clip->play();
    }
    if (sphereCollider) {
        world().destroy(*sphereCollider);
    }
    if (rb) {
        world().destroy(*rb);
    }
    transform().setEulerAngles(engine::Vec3(0.0f));
    transform().setLocalScale(transform().localScale() * 1.5f);
}

}  // namespace characters
