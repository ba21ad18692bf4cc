#pragma once
// A security camera's head: it sweeps back and forth over its arc with a pause at each end,
// and its lamp is green while the level is calm and red during an alert. What it sees is
// its vision cone's business (CircleMeshGenerator, on a child of the head).
//
// The head sits on a mount that carries the camera's placed yaw, so the sweep (on the
// head's local yaw) and the retry (back to local zero) both turn about where the level
// aimed the camera.

#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace mechanisms {

class SecurityCamera : public engine::Component {
public:
    /// Half the sweep: the head turns between -angle and +angle of local yaw, degrees.
    float angle = 20.0f;
    /// Turning speed, degrees per second.
    float rotateSpeed = 10.0f;
    /// The head turns at all.
    bool canMove = true;
    /// Turning towards positive yaw.
    bool rightDirection = true;
    /// Last measured local yaw, -180..180 degrees.
    float currentRotation = 0.0f;
    /// Pausing at an end of the sweep, for how long (s), and since when (engine fixed time).
    bool gracePeriod = false;
    float gracePeriodTime = 2.5f;
    double gracePeriodStartTime = 0.0;
    /// The lamp shows greenMat.
    bool lightGReen = true;
    /// The lamp and its two looks. Designer-set; may be unset.
    engine::Handle<engine::MeshRenderer> render;
    std::shared_ptr<engine::Material> greenMat;
    std::shared_ptr<engine::Material> redMat;

    /// Called by the hub's retry, after the pickups and before the players: back to the
    /// start of its sweep (local yaw 0) with every default and the green lamp.
    virtual void gameRetry();

    /// One frame of the sweep.
    void RotateCamera();
    /// The lamp follows the alert.
    void switchLight();

protected:
    /// Registers with the game hub before its first frame.
    void start() override;
    void update() override;
};

}  // namespace mechanisms
