/*
 * Runs an effect's clock from zero at play() until update() wraps or stops it.
 */
#include "engine/ParticleEffect.h"

#include "engine/World.h"

namespace engine {

void ParticleEffect::awake() {
    Drawable::awake();
    if (playOnAwake) {
        play();
    }
}

void ParticleEffect::play() {
    playing_ = true;
    age_ = 0.0f;
}

void ParticleEffect::stop() {
    playing_ = false;
}

void ParticleEffect::update() {
    if (!playing_) {
        return;
    }
    age_ += world().time().deltaTime();
    if (age_ >= duration) {
        if (loop && duration > 0.0f) {
            // Keeps the overshoot so loops do not drift: with duration 1, age 1.02 becomes 0.02.
            age_ -= duration;
        } else {
            playing_ = false;
        }
    }
}

}  // namespace engine
