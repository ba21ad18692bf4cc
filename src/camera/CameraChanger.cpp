#include "camera/CameraChanger.h"

#include "camera/cameraFollow.h"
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
