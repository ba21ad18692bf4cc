#include "camera/CameraChanger.h"

#include <algorithm>

#include "camera/cameraFollow.h"
#include "engine/UiSlider.h"
#include "engine/World.h"
#include "game/InGameManager.h"

namespace camera {

CameraChanger::CameraChanger() {
    registerUiHandler("OnCameraTurnLeft", [this] { OnCameraTurnLeft(); });
    registerUiHandler("OnCameraTurnRight", [this] { OnCameraTurnRight(); });
}

void CameraChanger::start() {
    game::InGameManager* hub = game::InGameManager::GetInstance(world());
    hub->MaxZoomOut = maxZoomOut;
    hub->CameraZoomOut = cameraInitValue;
}

void CameraChanger::update() {
    game::InGameManager& hub = game::hub(*this);
    const float notches = world().input().wheel();
    engine::UiSlider* slider = zoomSlider.get();
    if (notches != 0.0f) {
        const float low = slider != nullptr ? slider->minValue : 0.0f;
        const float high = slider != nullptr ? slider->maxValue : maxZoomOut;
        hub.CameraZoomOut = std::clamp(hub.CameraZoomOut - notches * wheelZoomStep, low, high);
    }
    if (slider != nullptr) {
        // Set as a value, not as a drag: the slider must not call back with it.
        slider->value = hub.CameraZoomOut;
    }
}

void CameraChanger::OnCameraTurnLeft() {
    if (cameraFollow* follow = game::InGameManager::GetInstance(world())->camera_follow.get()) {
        follow->NextAngle();
    }
}

void CameraChanger::OnCameraTurnRight() {
    if (cameraFollow* follow = game::InGameManager::GetInstance(world())->camera_follow.get()) {
        follow->PrevAngle();
    }
}

void CameraChanger::OnCameraZoomChanged(float value) {
    game::InGameManager::GetInstance(world())->CameraZoomOut = value;
}

}  // namespace camera
