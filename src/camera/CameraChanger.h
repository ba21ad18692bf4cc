#pragma once
// The camera controls of a level's panel: turning the follow camera's heading and the zoom.

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class UiSlider;
}

namespace camera {

/// Buttons bind to its "OnCameraTurnLeft" and "OnCameraTurnRight" handlers; the zoom
/// slider calls OnCameraZoomChanged with its value. The mouse wheel and a pinch of two
/// fingers on the level (not on a control) zoom as well, within the slider's range, and the
/// slider shows whatever zoom the hub holds (a wheel notch, the
/// level's start framing), so all the ways to zoom agree.
class CameraChanger : public engine::Component {
public:
    /// The zoom range's top, given to the hub before the first frame.
    float maxZoomOut = 5.0f;
    /// The zoom a level starts at.
    float cameraInitValue = 3.62f;
    /// Zoom units one wheel notch moves; turning the wheel away from the player zooms in.
    float wheelZoomStep = 0.5f;
    /// Zoom units a pinch moves for each window pixel the two fingers spread apart (in) or
    /// draw together (out).
    float pinchZoomPerPixel = 0.02f;
    /// The panel's zoom slider: its range bounds the wheel, and it is kept on the hub's
    /// zoom. Without one the wheel keeps to 0 .. maxZoomOut.
    engine::Handle<engine::UiSlider> zoomSlider;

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
    /// The wheel's notches and the pinch of this frame, and the slider put on the hub's zoom.
    void update() override;

private:
    // Zoom units the fingers' pinch moved this frame: nothing unless exactly two fingers
    // are down on the level, the same two as last frame.
    float pinchZoom();

    int pinchFingers_[2] = {-1, -1};
    float pinchSpread_ = 0.0f;
};

}  // namespace camera
