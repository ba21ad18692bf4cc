#pragma once
// A thrown smoke grenade: it flies, comes to rest, and three seconds after the throw
// turns into a cloud that hides the squad members inside it for ten seconds. While the
// fuse burns it fizzes and counts down over itself ("3", "2", "1"), so the player knows
// where and when the cover comes.

#include "engine/AudioSource.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RigidBody.h"

namespace engine {
class ParticleEffect;
class TextMesh;
}  // namespace engine

namespace characters {

class grenad : public engine::Component {
public:
    float timerToSmoke = 3.0f;  ///< s from the throw to the smoke
    float expireTime = 10.0f;   ///< s the smoke lasts
    /// Frame time of the throw; taken before the grenade's first frame.
    float startTime = 0.0f;
    /// The push still to be applied; halved at every frame the grenade flies.
    engine::Vec3 direction{0.0f};
    bool smokePocessingDone = false;

    // Set in the template.
    engine::Handle<engine::RigidBody> rb;
    engine::Handle<engine::GameObject> smoke;
    engine::Handle<engine::Collider> sphereCollider;
    engine::Handle<engine::Collider> boxCollider;
    engine::Handle<engine::AudioSource> clip;
    /// The countdown, on a child object kept `fuseLabelHeight` units over the grenade
    /// however it tumbles; hidden once the smoke starts. Optional.
    engine::Handle<engine::TextMesh> fuseLabel;
    float fuseLabelHeight = 0.45f;
    /// The fizz while the fuse burns, stopped when the smoke starts. Optional.
    engine::Handle<engine::ParticleEffect> fizz;

    /// The smoke is on: more than timerToSmoke since the throw.
    bool isSmokeActive() const;
    /// The throw's push, ten times `value`.
    void setDirection(engine::Vec3 value) { direction = value * 10.0f; }
    /// Whole seconds left on the fuse, rounded up: 3 from the throw, 1 in its last second,
    /// 0 once the smoke is on.
    int fuseSecondsLeft() const;

protected:
    void start() override;
    void update() override;
    void onGui() override;

private:
    void startSmoke();
    float elapsed() const;
};

}  // namespace characters
