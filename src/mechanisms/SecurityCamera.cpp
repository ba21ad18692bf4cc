/*
 * Turns the head one step a frame, then matches the lamp to the hub's alert state. The sweep
 * alternates between turning and pausing: reaching an end records the time, starts the pause and
 * reverses the direction for the turn that follows. A retry puts sweep and lamp back to their
 * starting state.
 */
#include "mechanisms/SecurityCamera.h"

#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"

namespace mechanisms {

void SecurityCamera::start() {
    game::InGameManager::GetInstance(world())->addSecurityCamera(*this);
}

void SecurityCamera::update() {
    RotateCamera();
    switchLight();
}

void SecurityCamera::RotateCamera() {
    if (!canMove) {
        return;
    }
    const double now = world().time().fixedTime();
    if (gracePeriod) {
        if (now - gracePeriodStartTime >= static_cast<double>(gracePeriodTime)) {
            gracePeriod = false;
        }
        // The frame that ends the pause does not turn either; the sweep resumes on the next one.
        return;
    }
    const float step = rotateSpeed * static_cast<float>(world().time().deltaTime());
    transform().rotate(engine::kUp, rightDirection ? step : -step);
    const float y = transform().localEulerAngles().y;
    // Signed yaw lets both ends be tested against angle: a reading of 340 becomes -20.
    currentRotation = y < 180.0f ? y : y - 360.0f;
    // Only the end being turned towards counts. A step can overshoot, say to 20.2, and without the
    // direction test the head would reverse again while still past the end.
    if ((rightDirection && currentRotation >= angle) ||
        (!rightDirection && currentRotation <= -angle)) {
        gracePeriodStartTime = now;
        gracePeriod = true;
        rightDirection = !rightDirection;
    }
}

void SecurityCamera::switchLight() {
    const bool alert = game::InGameManager::GetInstance(world())->alertActive();
    if (alert && lightGReen) {
        if (render) {
            render->setMaterial(redMat);
        }
        lightGReen = false;
    } else if (!alert && !lightGReen) {
        if (render) {
            render->setMaterial(greenMat);
        }
        lightGReen = true;
    }
}

void SecurityCamera::gameRetry() {
    currentRotation = 0.0f;
    gracePeriod = false;
    gracePeriodStartTime = 0.0;
    canMove = true;
    rightDirection = true;
    gracePeriodTime = 2.5f;
    angle = 20.0f;
    rotateSpeed = 10.0f;
    lightGReen = true;
    if (render) {
        render->setMaterial(greenMat);
    }
    // The head sweeps about its mount, which carries the yaw the level placed it with, so
    // the start of a new sweep is the head's own zero rather than the world's.
    transform().setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace mechanisms
