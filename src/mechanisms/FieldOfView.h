#pragma once
// A planning member's own field of view: a flat fan on the ground that trails the member's
// eye point and is cut short wherever a ray from the eyes meets something. Its creator (the
// squad-list loader) gives it the eye point; the first MeshRenderer on the object or below
// it shows the fan.

#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Mesh;
}

namespace mechanisms {

class FieldOfView : public engine::Component {
public:
    // Designer-set ---------------------------------------------------------------------------

    /// The member's eye point, whose transform the fan follows and casts from; set by the
    /// object that makes the fan.
    engine::Handle<engine::GameObject> playerToFollowViewPoint;
    /// Opening of the fan, degrees.
    float fov = 90.0f;
    /// Added to the eye point's world yaw to give the fan's centre line, degrees.
    float correctionAngle = 90.0f;
    /// Sectors of the fan; rayCount + 1 rays bound them. Below 1 the fan is empty.
    int rayCount = 2;
    /// Ray length, units.
    float viewDistance = 15.0f;
    /// The fan's apex in mesh coordinates.
    engine::Vec3 meshOrigin{0.0f};
    /// Smoothing time of the follow, seconds.
    float smoothTime = 0.5f;

    // Run-time -------------------------------------------------------------------------------

    /// Angle between neighbouring rays, degrees: fov / rayCount, refreshed every frame.
    float angleIcrease = fov / static_cast<float>(rayCount);
    /// Speed of the smoothed follow, carried from frame to frame.
    engine::Vec3 followVelocity{0.0f};
    /// The fan, named "fieldOfView": vertex 0 the apex, vertex k + 1 the end of ray k, in
    /// the object's own space (the object stays unturned, so that is world directions).
    std::shared_ptr<engine::Mesh> mesh;

    /// The world direction of a ray at `angle` degrees: the world right axis turned about
    /// the world up axis, positive angles clockwise seen from above (+90 gives (0, 0, -1)).
    static engine::Vec3 rayDirection(float angle);

protected:
    /// Before the first frame: makes the mesh and gives it to the object's MeshRenderer (or
    /// the first one below it).
    void start() override;
    /// Follows the eye point, then casts the rays and rebuilds the fan.
    void update() override;

private:
    void follow(const engine::Transform& eye);
    void rebuildFan(const engine::Transform& eye);
};

}  // namespace mechanisms
