/*
 * Plays two roles, picked by one flag: a container hands its transform to the hub in awake and
 * skips update, while other bubbles find their text in init and turn with the camera in update.
 */
#include "guards/Chatbubble3D.h"

#include "camera/cameraFollow.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "game/InGameManager.h"

namespace guards {

void Chatbubble3D::awake() {
    if (container) {
        game::InGameManager::GetInstance(world())->addBubbleContainer(transform());
    }
}

void Chatbubble3D::init() {
    if (!container) {
        text = getComponentInChildren<engine::TextMesh>(true);
    }
}

void Chatbubble3D::setText(const std::string& _text) {
    // Words set before init has found a TextMesh are dropped, not kept for later.
    if (text) {
        text->text = _text;
    }
}

void Chatbubble3D::enableMark(bool _enable) {
    enableMarkIcon = _enable;
    if (iconMark) {
        iconMark->setActive(_enable);
    }
}

void Chatbubble3D::update() {
    const game::InGameManager* hub = game::InGameManager::GetInstance(world());
    if (container || !hub->camera_follow) {
        return;
    }
    const float yaw = camera::cameraHeading(hub->camera_follow->cameraDirection).yaw;
    // Only the yaw is taken, so the bubble stays upright however the camera tilts.
    transform().setEulerAngles({0.0f, yaw, 0.0f});
}

}  // namespace guards
