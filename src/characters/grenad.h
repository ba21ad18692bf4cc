#pragma once
// A thrown smoke grenade: it flies, comes to rest, and three seconds after the throw
// turns into a cloud that hides the squad members inside it for ten seconds.

#include "engine/AudioSource.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RigidBody.h"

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

    /// The smoke is on: more than timerToSmoke since the throw.
    bool isSmokeActive() const;
    /// The throw's push, ten times `value`.
    void setDirection(engine::Vec3 value) { direction = value * 10.0f; }

protected:
    void start() override;
    void update() override;

private:
    void startSmoke();
    float elapsed() const;
};

}  // namespace characters
