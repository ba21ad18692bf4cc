#pragma once
// The ears of a scene: where spatial sounds are heard from.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class World;

/// How loud and from which side a sound reaches the listener.
struct Hearing {
    float gain = 1.0f;  ///< 0..1, by distance
    float pan = 0.0f;   ///< -1 left .. 1 right, along the listener's right axis
};

/// Spatial AudioSources are heard from the world's active listener: its position and its
/// right axis. The active one is the most recently enabled among the live listeners that
/// are enabled on active objects; when it goes (destroyed, disabled, its object
/// deactivated), the one enabled before it takes over. With none, spatial sources sound
/// as plain ones do.
class AudioListener : public Component {
public:
    AudioListener() { skipFrameHooks(); }

    /// The world's ears now, or null.
    static AudioListener* active(World& world);

    /// A sound at `position`: full gain up to `minDistance`, none from `maxDistance`, a
    /// smooth fall between. The pan is the sideways share of the way to the sound; within
    /// `minDistance` it narrows towards the centre, so a sound at the ears is centred and
    /// one passing through them does not jump from side to side.
    Hearing hear(Vec3 position, float minDistance, float maxDistance) const;

protected:
    void awake() override;
};

}  // namespace engine
