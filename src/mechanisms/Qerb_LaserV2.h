#pragma once
// One beam of a laser gate, on its emitter: the component's object faces along the beam
// (its forward axis). Every frame it casts its ray, draws its line to where the ray ends,
// places its hit effect there and fits its two boxes to the beam: a thin solid one that
// stops whoever walks into it and a wider trigger one that tells a guard it is at the gate.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class BoxCollider;
class GameObject;
class LineRenderer;
class ParticleEffect;
}  // namespace engine

namespace mechanisms {

class Qerb_LaserV2 : public engine::Component {
public:
    // Designer-set ---------------------------------------------------------------------------

    /// Ray length; the gate sets maxRange (on) or offLength (off).
    float MaxLength = 4.0f;
    /// Placed where the beam ends; may be unset.
    engine::Handle<engine::GameObject> HitEffect;
    /// Distance of the hit effect from the surface, along its normal.
    float HitOffset = 0.0f;
    /// The hit effect takes the emitter's rotation instead of facing the surface normal.
    bool useLaserRotation = false;
    /// Texture repeats per unit of beam length.
    float MainTextureLength = 1.0f;
    float NoiseTextureLength = 1.0f;
    /// Texture scales: x, y of the main texture, z, w of the noise texture.
    engine::Vec4 Length{1.0f, 1.0f, 1.0f, 1.0f};
    /// Create the solid and the trigger box before the first frame.
    bool haveCollider = true;
    /// Smallest side of the solid box, and the threshold of the trigger box.
    float boxMinSize = 0.1f;
    /// Height of the trigger box, and its side where a difference is below boxMinSize.
    float boxTrigguerMinSize = 0.4f;

    // Taken or made before the first frame ---------------------------------------------------

    /// The visible line, on the emitter's own object.
    engine::Handle<engine::LineRenderer> Laser;
    /// Every effect on the emitter and its children, and every effect under HitEffect.
    std::vector<engine::Handle<engine::ParticleEffect>> Effects;
    std::vector<engine::Handle<engine::ParticleEffect>> Hit;
    engine::Handle<engine::BoxCollider> collider;
    engine::Handle<engine::BoxCollider> colliderTrigguer;

    // Run-time -------------------------------------------------------------------------------

    /// The line was enabled once.
    bool LaserSaver = false;
    /// The beam's frame step is suspended.
    bool UpdateSaver = false;

    /// The length the gate gives a beam that is off: a stub at the emitter.
    static constexpr float offLength = 0.05f;

    /// Fits the boxes to a beam from the emitter to `endPoint` (world).
    void updateCollider(engine::Vec3 endPoint);
    /// Where the beam ended at its last frame step (world).
    engine::Vec3 endPoint() const { return endPoint_; }

protected:
    void awake() override;
    void update() override;

private:
    engine::Vec3 endPoint_{0.0f};
};

}  // namespace mechanisms
