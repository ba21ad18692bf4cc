#pragma once
// A moving platform that carries characters between its points, driven by floor switches.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "mechanisms/PlatformStat.h"

namespace engine {
class AudioSource;
class TextMesh;
}  // namespace engine

namespace characters {
class Player;
}

namespace mechanisms {

class PlatformMoveCtr : public engine::Component {
public:
    /// The code switches find this platform by (the hub's findPlatformsByCode); several
    /// platforms may share one.
    int PlatformCode = 1;
    /// Travel speed, units per second.
    float moveSpeed = 1.0f;
    /// The label that shows PlatformCode; may be unset.
    engine::Handle<engine::TextMesh> txt;
    /// A looping clip that sounds while the platform travels and stops as it halts or
    /// reaches a point it pauses at; through a point without a pause it hums on. May be
    /// unset.
    engine::Handle<engine::AudioSource> moveSound;
    /// What the platform is doing.
    PlatformStat currentStat = PlatformStat::Off;
    /// The path, in world coordinates: the first point is the start, the last the end.
    std::vector<engine::Vec3> positions;
    /// The point the platform heads for. While it pauses this already names the next point
    /// in its direction of travel, except at the end it was sent to.
    int currentIndex = 0;
    /// Shuttling towards higher indices.
    bool incCurrentIndex = false;
    /// Pause after each arrival at a point, s.
    int stopTime = 0;
    /// Switch commands waiting for the platform's next frame step.
    bool _switchToOn = false;
    bool _switchToEnd = false;
    bool _switchToStart = false;
    /// Platform position minus target point, on y, x and z, of the last frame step.
    float moveUpSign = 0.0f;
    float moveRightSign = 0.0f;
    float moveForwardSign = 0.0f;
    /// The platform reached a point and is in its pause.
    bool arrived = false;
    /// When it last reached a point (engine fixed time, s).
    float arrivedTime = 1.0f;
    /// Squad members inside the platform's trigger volume; one standing in two of its
    /// colliders is listed twice.
    std::vector<engine::Handle<characters::Player>> players;

    /// The frame step: serves pending commands, keeps the pause, then moves.
    void doPlatform();
    /// One step towards the current point, carrying the members on board.
    void movePlatform();
    /// Within reach of the current point: snaps onto it and starts the pause.
    bool checkArrival();

protected:
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void serveToEnd();
    void serveToStart();
    /// The index update of the current state on arrival; false when the platform is to
    /// stay where it is this step.
    bool advanceIndex();
    engine::Vec3 stepDirection(engine::Vec3 position, engine::Vec3 target, float& remaining);
    /// Moves the platform up to `distance` towards the current point by the axis rule,
    /// asked again at every stretch; the offset it moved, in world axes.
    engine::Vec3 travel(float distance);
    /// moveSound on while the platform is on its way (onItsWay), off otherwise.
    void soundTravel();
    /// Travelling between points, or at a point it leaves without a pause.
    bool onItsWay() const;
    int lastIndex() const;

    /// This frame step moved the platform.
    bool travelled_ = false;
};

}  // namespace mechanisms
