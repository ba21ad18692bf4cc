#pragma once
// Simple effects: a smoke cloud, a muzzle flash, laser hit sparks, a pickup's glow. The
// component keeps the effect's clock; the renderer draws it as a function of that clock,
// so what is seen follows the game's time and seed.

#include <cstdint>

#include "engine/Drawable.h"
#include "engine/Math.h"

namespace engine {

enum class EffectKind { Smoke, MuzzleFlash, Sparks, Glow };

class ParticleEffect : public Drawable {
public:
    ParticleEffect() : Drawable(Kind::Effect, true) {}
    EffectKind kind = EffectKind::Smoke;
    Vec4 color{0.8f, 0.8f, 0.8f, 0.8f};
    /// Seconds one cycle lasts; a looping effect starts over, another stops.
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    /// Overall size in world units (a smoke cloud's radius, a flash's length).
    float size = 1.0f;
    /// Varies the particles between effects of the same kind.
    std::uint32_t seed = 1;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    /// Seconds since it started playing.
    float age() const { return age_; }

protected:
    void awake() override;
    void update() override;

private:
    bool playing_ = false;
    float age_ = 0.0f;
};

}  // namespace engine
