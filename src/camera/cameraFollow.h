#pragma once
// The follow camera of a level: heading, zoom and the damped follow of the current member,
// or in construction mode of the last placed piece and the screen-edge scroll.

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

    /// Turns the heading a quarter one way (what the turn-left button does) ...
    void NextAngle();
    /// ... and back the other way.
    void PrevAngle();
    /// Sets the distance and height the zoom works from within their ranges: 0 the
    /// minimum, 1 the maximum.
    void SetDistance(float value);
    void SetHeight(float value);

protected:
    /// Adds the heading to the trace.
    void awake() override;
    /// Registers with the hub; a training level is seen from the side (heading right).
    void start() override;
    void update() override;

private:
    /// The point to follow this frame; false when there is nothing to follow.
    bool followedPoint(engine::Vec3& point);

    // The first point followed is taken at once: a level opens on the member instead of
    // easing there from wherever the scene first put the camera.
    bool placed_ = false;
};

}  // namespace camera
