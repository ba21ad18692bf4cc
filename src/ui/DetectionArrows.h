#pragma once
// Arrows at the screen's edge for the guards the player cannot see: a guard whose detection
// mark shows (the "?" of one counting the frames it has seen a member, the "!" of one
// reacting) while it stands off screen or behind the camera gets an arrow on the edge
// toward it, coloured as its mark, so a member seen from outside the view is not shot
// without warning.

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Camera;
}

namespace ui {

/// The edge of the screen an arrow stands on, which is the way it points.
enum class ScreenEdge { Left, Right, Top, Bottom };

/// Where the arrow for a point stands: `at` in window px (y down), on the edge it points
/// out of.
struct EdgeArrow {
    engine::Vec2 at{0.0f};
    ScreenEdge edge = ScreenEdge::Left;
};

/// The arrow for `point` seen by `camera` on a `window` of px, kept `margin` px inside the
/// edges: on the line from the screen's centre toward the point's place on the screen (for
/// a point behind the camera, toward its side of the view: a point behind and below the
/// camera is toward the bottom), where that line meets the edges; nullopt while the point
/// is on the screen.
std::optional<EdgeArrow> edgeArrowFor(const engine::Camera& camera, engine::Vec3 point,
                                      engine::Vec2 window, float margin);

/// On a UI element that fills its canvas (the level screen), under which it places its
/// arrows, one child "ArrowN" per guard that needs one: a rounded frame holding a blocky
/// triangle, its children "Step0" (the tip) to "StepN", bars that lengthen away from the
/// edge the arrow points out of, drawn in the colour of the guard's mark. Arrows are made
/// the first time a guard needs one and hidden while none does.
class DetectionArrows : public engine::Component {
public:
    // The look (designer-set), reference px.
    engine::Vec2 arrowSize{52.0f, 52.0f};
    /// From the screen's edges to the arrow's centre.
    float margin = 40.0f;
    /// The triangle: its bars, how long its base is and how far its tip stands from it.
    int steps = 5;
    float triangleBase = 30.0f;
    float triangleDepth = 20.0f;
    engine::Vec4 frameColor{0.04f, 0.05f, 0.07f, 0.82f};
    /// How high over a guard's feet the point it stands for is, units: its chest.
    float aimHeight = 1.2f;

    /// The arrows shown now, in the hub's order of the guards they stand for.
    std::vector<const engine::GameObject*> shownArrows() const;

protected:
    // In the GUI pass, after every update of the frame: this frame's guards and camera.
    void onGui() override;

private:
    engine::GameObject& arrow(size_t i);
    void pointArrow(engine::GameObject& arrow, ScreenEdge edge, engine::Vec4 color) const;

    std::vector<engine::Handle<engine::GameObject>> arrows_;
};

}  // namespace ui
