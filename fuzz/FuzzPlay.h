#pragma once
// What the fuzz targets share: a small random generator seeded from the input's bytes, so
// each input plays the same every time it is run (a crash file replays), and every change
// to an input plays differently; a frame run with input written into it; and the check that
// what the game holds is a number.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/World.h"

namespace fuzz {

/// xorshift64*, seeded by the FNV-1a hash of the input.
class FuzzRandom {
public:
    explicit FuzzRandom(std::string_view bytes) {
        std::uint64_t h = 1469598103934665603ull;
        for (const char c : bytes) {
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        state_ = h == 0 ? 1 : h;
    }
    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 2685821657736338717ull;
    }
    /// 0 to n - 1.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    /// True one time in `n`.
    bool oneIn(int n) { return below(n) == 0; }
    /// -1, -0.5, 0, 0.5 or 1.
    float axis() { return static_cast<float>(below(5) - 2) * 0.5f; }

private:
    std::uint64_t state_;
};

/// One frame of `dt`, with `write` setting the input after the frame has cleared it.
inline void frameWithInput(engine::World& world, double dt,
                           const std::function<void(engine::Input&)>& write) {
    world.beginFrame(dt);
    write(world.input());
    world.simulate();
    world.endFrame();
}

/// A position that is not three finite numbers is a fault: the physics or a rule divided by
/// nothing. Aborts, so libFuzzer keeps the input.
inline void requireFinite(const engine::Vec3& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        std::abort();
    }
}

}  // namespace fuzz
