#pragma once
// The camera controls of a level's panel: turning the follow camera's heading and the zoom.

#include "engine/Component.h"

namespace camera {

/// Buttons bind to its "OnCameraTurnLeft" and "OnCameraTurnRight" handlers; the zoom
/// slider calls OnCameraZoomChanged with its value.
class CameraChanger : public engine::Component {
public:
    /// The zoom range's top, given to the hub before the first frame.
    float maxZoomOut = 5.0f;
    /// The zoom a level starts at.
    float cameraInitValue = 3.62f;

    CameraChanger();

    /// A quarter turn of the follow camera's heading (its NextAngle) ...
    void OnCameraTurnLeft();
    /// ... and back (its PrevAngle). Both do nothing while the hub has no follow camera.
    void OnCameraTurnRight();
    /// The hub's CameraZoomOut, which the follow camera reads each frame.
    void OnCameraZoomChanged(float value);

protected:
    /// Sets the hub's zoom range and starting zoom.
    void start() override;
};

}  // namespace camera
