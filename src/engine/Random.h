#pragma once
// Seedable random generators with the same sequence on every platform (PCG32), so a run
// is a function of its seed.

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { setSeed(seed); }
    void setSeed(std::uint64_t seed);

    std::uint32_t nextU32();
    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    /// A float in [0, 1).
    float value();
    /// A float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace engine
