#pragma once
// Level blocks between the view and the current member turn see-through.

#include <map>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/MeshRenderer.h"
#include "engine/Object.h"

namespace camera {

/// Sits on the view camera. Every `frequency` seconds of fixed time it casts rays from the
/// camera to the current member's feet, to 0.9 above them and, unless he is crouched, to
/// 1.8 above them, against the "Block" layer only. The renderers of every block hit (the
/// block's own and those of its face pieces) show `transparantMaterial` until a later scan
/// no longer hits them; then each gets back the material it had. A designer may add a ray
/// to the knees and give each ray two twins at the body's sides, so a wall that hides only
/// his legs in a dip or an edge of him in a corridor clears as well.
class CameraTransparancyObjects : public engine::Component {
public:
    /// Seconds of fixed time between two scans.
    float frequency = 0.25f;
    /// Fixed time of the last scan, seconds.
    float lastTimeFade = 0.0f;
    /// What hiding blocks show; with none set, no block changes.
    std::shared_ptr<engine::Material> transparantMaterial;
    /// The renderers that show `transparantMaterial` now.
    std::vector<engine::Handle<engine::MeshRenderer>> objects;
    /// The renderers the scan under way has found; empty between scans.
    std::vector<engine::Handle<engine::MeshRenderer>> newObjects;
    /// The material each renderer of `objects` had before it turned see-through.
    std::map<const engine::MeshRenderer*, std::shared_ptr<engine::Material>> originalMat;
    /// Blocks the last ray of the last scan passed through.
    int castCount = 0;
    /// Height above the feet of a ray to the knees; 0 for none.
    float kneeHeight = 0.0f;
    /// Each ray also goes to the points this far to the camera's left and right of its
    /// target, units; 0 for none.
    float bodyHalfWidth = 0.0f;

protected:
    void start() override;
    void update() override;

private:
    /// One ray from the camera to `target`, making what it passes through see-through.
    void castTowards(engine::Vec3 target);
    /// The ray to `target` and, with bodyHalfWidth, its twins at the body's sides.
    void castAcross(engine::Vec3 target);
    /// Makes a renderer see-through unless this scan has already met it.
    void hide(engine::MeshRenderer& renderer);
    /// Gives back their own material to the renderers this scan did not meet.
    void restoreUnseen();
};

}  // namespace camera
