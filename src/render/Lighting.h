#pragma once
// The light of every level: a sun from above and behind, a cool ambient sky.

#include "engine/Math.h"

namespace render {

struct Lighting {
    /// The direction sunlight travels (normalised when used).
    static constexpr engine::Vec3 kSunDirection{-0.45f, -1.0f, 0.3f};
    static constexpr engine::Vec3 kSunColor{0.62f, 0.6f, 0.55f};
    static constexpr engine::Vec3 kAmbientColor{0.42f, 0.44f, 0.5f};

    /// The colour a lit surface of `base` shows with normal `n`, before fog: what the
    /// shader computes.
    static engine::Vec3 shade(engine::Vec3 base, engine::Vec3 n) {
        const float diffuse = glm::max(glm::dot(n, -glm::normalize(kSunDirection)), 0.0f);
        const float sky = 0.5f + 0.5f * n.y;
        return base * (kAmbientColor * (0.6f + 0.4f * sky) + kSunColor * diffuse);
    }
};

}  // namespace render
