#pragma once
// The player's loudness for each group of sounds: music and effects.

#include <array>
#include <cstddef>

namespace engine {

class World;

/// Which volume of the mix a source follows.
enum class AudioGroup : std::size_t { Effects = 0, Music = 1 };

/// A service of the world (`world.service<AudioMix>()`): every AudioSource is heard at its
/// own volume times its group's gain here, 1 by default, and follows a change in its next
/// update.
class AudioMix {
public:
    explicit AudioMix(World&) {}
    float gain(AudioGroup group) const { return gains_[static_cast<std::size_t>(group)]; }
    /// Clamped to 0..1; a NaN is taken as 1, the loudness a new mix has.
    void setGain(AudioGroup group, float gain);

private:
    std::array<float, 2> gains_{1.0f, 1.0f};
};

}  // namespace engine
