#pragma once
// The follow camera of a level: heading, zoom and the damped follow of the current member,
// or in construction mode of the last placed piece and the screen-edge scroll.

#include <vector>

#include "camera/CameraDirectionType.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace camera {

/// Each frame it picks the point to follow (the current member in play, the last placed
/// piece or the scrolled-to point otherwise), places itself on the heading's side of it at
/// the zoom's distance and height, and eases there. The hub's CameraZoomOut (0 to
/// MaxZoomOut) pulls it in close and low at 0 and out and steep at the maximum.
class cameraFollow : public engine::Component {
public:
    CameraDirectionType cameraDirection = CameraDirectionType::forward;
    /// What the zoom works from: with the hub's zoom Z of at most M the camera keeps
    /// distance - M + Z / cameraMagicFactore from the point and rises height - M + Z above
    /// it; while scrolling it keeps twice each.
    float distance = 8.0f;
    float height = 6.0f;
    /// The range SetDistance and SetHeight map onto.
    float minDistance = 3.5f;
    float maxDistance = 15.0f;
    float minHeight = 0.5f;
    float maxHeight = 15.0f;
    /// Pitch in degrees at full zoom-out; each unit of zoom less lowers it by 6.
    float buildXAngle = 50.0f;
    /// How many times less the distance than the height changes with the zoom.
    float cameraMagicFactore = 5.0f;
    /// Seconds the damped follow takes to catch up with a member or piece, and while
    /// scrolling.
    float timeSmoothFollow = 1.0f;
    float timeSmoothFollowBuildMode = 1.0f;
    /// The damped follow's speed, carried between frames.
    engine::Vec3 velocity{1.0f, 1.0f, 1.0f};
    /// Where the camera heads for on the ground plane (x and z) this frame.
    engine::Vec3 cameraGeneralPosition{0.0f};
    /// Following the scrolled-to point rather than a member or a newly placed piece.
    bool followScreenScroll = false;
    /// The point the screen-edge scroll moves; starts over the middle of a large map.
    engine::Vec3 screenScrollTargetPos{150.0f, 0.0f, 150.0f};
    /// Scroll speed (units per second) when a scroll begins; it builds up to three times
    /// that while the scroll goes on.
    float CameraScrollSpeed = 3.0f;
    float currentCameraScrollSpeed = 0.0f;
    /// The hub's screen-edge scroll direction of this frame.
    engine::Vec3 cameraScreenScroll{0.0f};
    /// The piece last followed in construction mode; following it again means scrolling.
    engine::Handle<engine::GameObject> mapLastObject;
    /// The camera on the same object, taken before the first frame.
    engine::Handle<engine::Camera> m_cam;
    /// Seconds the zoom the camera shows takes to ease to the hub's CameraZoomOut, so a
    /// slider drag, a wheel notch or a pinch glides rather than jumps.
    float timeSmoothZoom = 0.25f;
    /// Start framing: once a level has placed its squad, pick the closest zoom from
    /// framingMinZoom up to the hub's MaxZoomOut that keeps the member (feet and head),
    /// every guard within framingReach units of him and the point framingReach units toward
    /// the nearest goal area inside framingBox; where no zoom keeps them all, the widest of
    /// those that leave the fewest out. The heading stays as the level set it. Off, a level
    /// opens at the zoom the camera controls set.
    bool frameAtStart = false;
    float framingMinZoom = 0.0f;
    float framingReach = 8.0f;
    /// The part of the screen the framed points keep to: left, top, right and bottom edges
    /// as fractions of the window's width and height, y down (the whole window is 0, 0, 1,
    /// 1). The designer keeps it clear of the HUD.
    engine::Vec4 framingBox{0.0f, 0.0f, 1.0f, 1.0f};

    /// Turns the heading a quarter one way (what the turn-left button does) ...
    void NextAngle();
    /// ... and back the other way.
    void PrevAngle();
    /// Sets the distance and height the zoom works from within their ranges: 0 the
    /// minimum, 1 the maximum.
    void SetDistance(float value);
    void SetHeight(float value);

    /// Where the camera settles when it follows `point` at zoom `zoom` with the hub's
    /// MaxZoomOut: its position and its Euler angles (pitch, yaw, no roll), degrees.
    engine::Vec3 settledPosition(engine::Vec3 point, float zoom) const;
    engine::Vec3 settledAngles(float zoom) const;
    /// The zoom the view shows now, easing toward the hub's CameraZoomOut.
    float zoomShown() const { return zoomShown_; }

protected:
    /// Adds the heading to the trace.
    void awake() override;
    /// Registers with the hub; a training level is seen from the side (heading right).
    void start() override;
    void update() override;

private:
    /// The point to follow this frame; false when there is nothing to follow.
    bool followedPoint(engine::Vec3& point);
    /// Places the camera at `goal` the first time, then eases it there.
    void moveToward(engine::Vec3 goal, float dt);
    /// Eases zoomShown_ toward the hub's zoom; snaps to it before the first placement.
    void easeZoom(float dt);
    /// The start framing's zoom for a member at `member` (see frameAtStart).
    float framedZoom(engine::Vec3 member) const;
    /// The points the start framing keeps in view, the member's own first.
    std::vector<engine::Vec3> framedPoints(engine::Vec3 member) const;
    /// How many of `points` lie outside framingBox seen from the settled view at `zoom`.
    int pointsOutside(const std::vector<engine::Vec3>& points, engine::Vec3 member,
                      float zoom) const;

    // The first point followed is taken at once: a level opens on the member instead of
    // easing there from wherever the scene first put the camera.
    bool placed_ = false;
    // The framing waits a frame after the member first shows: goal areas register in their
    // first frame, one after the loader built them with the squad.
    bool sawMember_ = false;
    bool framed_ = false;
    float zoomShown_ = 0.0f;
    engine::Vec3 zoomVelocity_{0.0f};
};

}  // namespace camera
