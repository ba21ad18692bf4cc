#include "camera/cameraFollow.h"

#include "characters/Player.h"
#include "engine/SmoothDamp.h"
#include "engine/World.h"
#include "game/InGameManager.h"

namespace camera {
void cameraFollow::NextAngle() {
    cameraDirection = cameraHeading(cameraDirection).next;
}

void cameraFollow::PrevAngle() {
    cameraDirection = cameraHeading(cameraDirection).previous;
}

void cameraFollow::SetDistance(float value) {
    distance = minDistance + (maxDistance - minDistance) * value;
}

void cameraFollow::SetHeight(float value) {
    height = minHeight + (maxHeight - minHeight) * value;
}

void cameraFollow::awake() {
    world().trace().add(
        [this](nlohmann::ordered_json& line) {
            line["cameraDirection"] = static_cast<int>(cameraDirection);
        },
        this);
}

void cameraFollow::start() {
    game::InGameManager* hub = game::InGameManager::GetInstance(world());
    cameraGeneralPosition = engine::Vec3(0.0f);
    hub->camera_follow = this;
    if (hub->isTrainingLevel) {
        cameraDirection = CameraDirectionType::right;
    }
    screenScrollTargetPos = {150.0f, 0.0f, 150.0f};
    m_cam = getComponent<engine::Camera>();
}

bool cameraFollow::followedPoint(engine::Vec3& point) {
    const game::InGameManager* hub = game::InGameManager::GetInstance(world());
    const engine::Handle<characters::Player> member = hub->currentPlayer();
    if (hub->currentplayMode != game::GameMode::Make && !member) {
        return false;
    }
    if (hub->currentplayMode == game::GameMode::Play) {
        followScreenScroll = false;
        point = member->transform().position();
        return true;
    }
    const engine::Handle<engine::GameObject> placed = hub->GetMapLastObject();
    if (!placed) {
        point = engine::Vec3(0.0f);
    } else if (placed == mapLastObject) {
        // The same piece as before: the player has moved on to scrolling over the map.
        followScreenScroll = true;
        screenScrollTargetPos.y = placed->transform().position().y;
    } else {
        followScreenScroll = false;
        point = placed->transform().position();
        screenScrollTargetPos = point;
        mapLastObject = placed;
    }
    return true;
}

void cameraFollow::update() {
    engine::Vec3 point{0.0f};
    if (!followedPoint(point)) {
        return;
    }
    const game::InGameManager* hub = game::InGameManager::GetInstance(world());
    const float dt = world().time().deltaTime();
    const float zoomGap = hub->MaxZoomOut - hub->CameraZoomOut;
    float d = 0.0f;
    float h = 0.0f;
    if (followScreenScroll) {
        point = screenScrollTargetPos;
        // A scroll held on speeds up, to cross a large map without waiting.
        if (currentCameraScrollSpeed < 3.0f * CameraScrollSpeed) {
            currentCameraScrollSpeed += 2.0f * dt;
        }
        d = 2.0f * distance;
        h = 2.0f * height;
    } else {
        screenScrollTargetPos = point;
        currentCameraScrollSpeed = CameraScrollSpeed;
        d = distance - (hub->MaxZoomOut - hub->CameraZoomOut / cameraMagicFactore);
        h = height - zoomGap;
    }

    cameraScreenScroll = hub->scrollScreen();
    if (followScreenScroll) {
        screenScrollTargetPos += cameraScreenScroll * dt * currentCameraScrollSpeed;
    }

    const CameraHeading& side = cameraHeading(cameraDirection);
    cameraGeneralPosition.x = point.x + side.behind.x * d;
    cameraGeneralPosition.z = point.z + side.behind.y * d;

    engine::Transform& t = transform();
    const engine::Vec3 goal{cameraGeneralPosition.x, point.y + h, cameraGeneralPosition.z};
    if (!placed_) {
        placed_ = true;
        t.setPosition(goal);
        velocity = engine::Vec3(0.0f);
    } else {
        const float smoothTime = followScreenScroll ? timeSmoothFollowBuildMode : timeSmoothFollow;
        t.setPosition(engine::smoothDamp(t.position(), goal, velocity, smoothTime, dt));
        // A second step from the new place, kept only for the speed it leaves, damps that
        // speed twice a frame: a gentler start and a longer, softer settle than one step
        // gives.
        engine::smoothDamp(t.position(), goal, velocity, timeSmoothFollow, dt);
    }

    const float roll = engine::quatToEuler(engine::lookRotation(point - t.position())).z;
    t.setEulerAngles({buildXAngle - 6.0f * zoomGap, side.yaw, roll});
}

}  // namespace camera
