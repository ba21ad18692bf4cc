#pragma once
// A vision cone: every frame while the level runs it casts a fan of rays from its eye point,
// draws each ray as a thin line, puts a floor mark where a ray lands and, when a ray reaches
// a squad member who is not hidden in smoke, raises the alert and calls the guards around
// it. The rays pass through smoke: a member behind a cloud is seen, one inside it is not.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
class LineRenderer;
class Material;
class MeshRenderer;
struct RaycastHit;
class Transform;
}  // namespace engine

namespace characters {
class Player;
}

namespace mechanisms {

class CircleMeshGenerator : public engine::Component {
public:
    // Designer-set ---------------------------------------------------------------------------

    /// The eye point; its transform's position, forward and up axes aim the cone.
    engine::Handle<engine::GameObject> originPoint;
    /// Full opening of the fan, degrees.
    float coneAngle = 26.0f;
    /// Rays in the fan; at least 2 spread them over the opening, 1 looks straight ahead,
    /// 0 or fewer cast nothing.
    int rayCount = 5;
    /// Ray length, units.
    float rayDistance = 11.0f;
    /// Guards within this distance of the cone's own object are called.
    float callGuardRange = 10.0f;
    /// Ray line materials when calm and during an alert.
    std::shared_ptr<engine::Material> lineMaterial;
    std::shared_ptr<engine::Material> lineMaterialAlert;
    /// Ray line width, units.
    float lineWidth = 0.02f;
    /// The floor mark; its first child carries the coloured mark, a flat MeshRenderer whose
    /// material colour is the mark's colour (each mark gets its own copy of it).
    engine::Template markTemplate;

    // Run-time -------------------------------------------------------------------------------

    /// One mark per ray, and the renderer of each mark's first child. Marks live under the
    /// cone's outermost object, so they stay where they landed while the head turns and go
    /// with the camera.
    std::vector<engine::Handle<engine::GameObject>> marks;
    std::vector<engine::Handle<engine::MeshRenderer>> markSprites;
    /// Number of marks made at the last createMarks.
    int currentMarks = 0;
    /// Calm mark colour, from the template's mark.
    engine::Vec4 initMarkcolor{1.0f};
    /// Mark colour during an alert.
    engine::Vec4 alertColor{1.0f, 0.0f, 0.0f, 1.0f};
    /// The child "RayLines" that holds the lines: one "RayLine" per ray, redrawn every frame.
    engine::Handle<engine::GameObject> holder;
    /// The transform of holder; null until it is made or once it is gone.
    engine::Transform* lineHolder() const;

    /// Makes a new set of rayCount marks when rayCount changed (old marks stay).
    void createMarks();
    /// Casts the fan from `origin` along `forward`, turned about `rotation`'s up axis: each
    /// ray stops at the first solid collider, passing through smoke and every other trigger
    /// volume; a squad member it stops at who is not hidden in smoke raises the alert.
    void CastCone(engine::Vec3 origin, engine::Vec3 forward, engine::Quat rotation);
    /// playerCalled(position of `pl`) of every guard within callGuardRange of this object.
    void callGuards(const characters::Player& pl);
    /// The angle of ray `i` from the cone's centre line, degrees (negative to the left).
    float rayAngle(int i) const;

protected:
    /// Before the first frame: the "RayLines" child and the calm mark colour.
    void start() override;
    void update() override;

private:
    void makeHolder();
    /// Exactly `count` lines under lineHolder.
    void keepLines(int count);
    void drawRay(int i, engine::Vec3 from, engine::Vec3 to, bool alert);
    /// Mark `i` of the current set; null when it is missing or gone.
    engine::GameObject* mark(int i) const;
    void colourMark(int i, engine::Vec4 colour) const;
    /// The first collider along the ray that is not a trigger volume.
    bool firstSolidHit(engine::Vec3 origin, engine::Vec3 direction, engine::RaycastHit& hit) const;

    std::vector<engine::Handle<engine::LineRenderer>> lines_;
};

}  // namespace mechanisms
