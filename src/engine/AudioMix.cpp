/*
 * Stores one group's gain, testing for NaN first because clamp would pass it through.
 */
#include "engine/AudioMix.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioMix::setGain(AudioGroup group, float gain) {
    gains_[static_cast<std::size_t>(group)] =
        std::isnan(gain) ? 1.0f : std::clamp(gain, 0.0f, 1.0f);
}

}  // namespace engine
