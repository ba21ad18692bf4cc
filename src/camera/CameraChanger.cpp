#include "camera/CameraChanger.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "camera/cameraFollow.h"
#include "engine/Input.h"
#include "engine/UiControl.h"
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
    const float zoomBy = -notches * wheelZoomStep + pinchZoom();
    if (zoomBy != 0.0f) {
        const float low = slider != nullptr ? slider->minValue : 0.0f;
        const float high = slider != nullptr ? slider->maxValue : maxZoomOut;
        hub.CameraZoomOut = std::clamp(hub.CameraZoomOut + zoomBy, low, high);
    }
    if (slider != nullptr) {
        // Set as a value, not as a drag: the slider must not call back with it.
        slider->value = hub.CameraZoomOut;
    }
}

float CameraChanger::pinchZoom() {
    const engine::Input& input = world().input();
    std::vector<std::pair<int, engine::Vec2>> free;
    for (const auto& [id, p] : input.pointers()) {
        if (id != engine::Input::kMousePointer && p.button.held) {
            free.emplace_back(id, p.position);
        }
    }
    // The fingers the controls hold (a thumb on the joystick) are not pinching. The controls
    // are asked only while two fingers or more are down, not on every frame of play.
    if (free.size() >= 2) {
        for (const engine::UiControl* c : world().findComponents<engine::UiControl>()) {
            const int held = c->heldBy();
            free.erase(std::remove_if(free.begin(), free.end(),
                                      [held](const auto& f) { return f.first == held; }),
                       free.end());
        }
    }
    if (free.size() != 2) {
        pinchFingers_[0] = pinchFingers_[1] = -1;
        return 0.0f;
    }
    const float spread = glm::length(free[0].second - free[1].second);
    const bool same = free[0].first == pinchFingers_[0] && free[1].first == pinchFingers_[1];
    const float moved = same ? spread - pinchSpread_ : 0.0f;
    pinchFingers_[0] = free[0].first;
    pinchFingers_[1] = free[1].first;
    pinchSpread_ = spread;
    // Spreading the fingers brings the camera closer: a lower zoom.
    return -moved * pinchZoomPerPixel;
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
