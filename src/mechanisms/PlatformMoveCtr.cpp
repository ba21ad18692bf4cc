#include "mechanisms/PlatformMoveCtr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "characters/Player.h"
#include "engine/AudioSource.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "mechanisms/PlatformRoute.h"

namespace mechanisms {

namespace {

// Differences below this count as none: the platform is on that axis already.
constexpr float kNoDifference = 0.00001f;
constexpr float kArrivalDistance = 0.07f;
// The longest stretch moved along one axis before the axis rule is asked again. A frame's
// travel longer than this (a fast platform, a slow frame) is taken in stretches of it, so
// the platform keeps to the route a slow one takes, within this much, at any speed; the
// shipped platforms' steps (1 unit/s, a sixtieth of a second) are shorter.
constexpr float kLongestStretch = 0.05f;

// Whoever the platform moves is moved by the same solid: every collider of the platform's
// objects that is not its riders' volume travels with it.
void markTravelling(engine::GameObject& o) {
    for (engine::Collider* c : o.getComponents<engine::Collider>()) {
        if (!c->isTrigger()) {
            c->travels = true;
        }
    }
    for (engine::Transform* child : o.transform().children()) {
        markTravelling(child->gameObject());
    }
}

}  // namespace

void PlatformMoveCtr::start() {
    if (txt) {
        txt->text = std::to_string(PlatformCode);
    }
    currentIndex = 0;
    markTravelling(gameObject());
    game::InGameManager::GetInstance(world())->addPlatform(*this);
}

void PlatformMoveCtr::update() {
    travelled_ = false;
    doPlatform();
    soundTravel();
}

void PlatformMoveCtr::soundTravel() {
    if (!moveSound) {
        return;
    }
    const bool travelling = onItsWay();
    if (travelling && !moveSound->isPlaying()) {
        moveSound->play();
    } else if (!travelling && moveSound->isPlaying()) {
        moveSound->stop();
    }
}

// The step taken in the frame of an arrival already heads for the next point, but a
// platform with a pause is then in it: its arrival is where the hum ends. One without a
// pause goes straight on, and its hum with it, even through a frame in which it stands on
// the point it reached (the arrival's time, kept to a float, can lie a hair ahead of the
// clock); at the end it was sent to it has nowhere further to go.
bool PlatformMoveCtr::onItsWay() const {
    if (currentStat == PlatformStat::Off || positions.empty()) {
        return false;
    }
    if (!arrived) {
        return travelled_;
    }
    const engine::Vec3 target =
        positions[static_cast<size_t>(std::clamp(currentIndex, 0, lastIndex()))];
    return stopTime <= 0 && glm::distance(transform().position(), target) >= kArrivalDistance;
}

int PlatformMoveCtr::lastIndex() const {
    return static_cast<int>(positions.size()) - 1;
}

void PlatformMoveCtr::doPlatform() {
    if (_switchToEnd) {
        serveToEnd();
    }
    if (_switchToStart) {
        serveToStart();
    }
    if (_switchToOn) {
        _switchToOn = false;
        currentStat = PlatformStat::On;
        arrived = false;
    } else if (arrived &&
               world().time().fixedTime() - static_cast<double>(stopTime) < arrivedTime) {
        return;
    }
    if (currentStat == PlatformStat::Off) {
        return;
    }
    if (currentStat == PlatformStat::ToEnd) {
        incCurrentIndex = true;
    } else if (currentStat == PlatformStat::ToStart) {
        incCurrentIndex = false;
    }
    movePlatform();
}

void PlatformMoveCtr::serveToEnd() {
    const int count = static_cast<int>(positions.size());
    _switchToEnd = false;
    incCurrentIndex = true;
    currentStat = PlatformStat::ToEnd;
    arrivedTime = 0.0f;
    if (arrived) {
        // Pausing with the index one beyond the point it stands on: turning means skipping
        // back over it, except from the start.
        currentIndex = currentIndex == 0 ? 1 : currentIndex + 2;
        if (currentIndex >= count) {
            currentIndex = count - 1;
        }
    } else if (currentIndex < count - 1) {
        ++currentIndex;
    }
    arrived = false;
}

void PlatformMoveCtr::serveToStart() {
    const int count = static_cast<int>(positions.size());
    _switchToStart = false;
    incCurrentIndex = false;
    if (arrived) {
        currentIndex = currentIndex == count - 1 ? currentIndex - 1 : currentIndex - 2;
        currentIndex = std::max(currentIndex, 0);
    } else if (currentIndex > 0) {
        --currentIndex;
    }
    arrivedTime = 0.0f;
    currentStat = PlatformStat::ToStart;
    arrived = false;
}

bool PlatformMoveCtr::advanceIndex() {
    const int last = static_cast<int>(positions.size()) - 1;
    switch (currentStat) {
        case PlatformStat::On:
            // A single point has nowhere to shuttle to: the platform keeps to it.
            if (checkArrival() && last > 0) {
                if (currentIndex == 0 || currentIndex == last) {
                    incCurrentIndex = !incCurrentIndex;
                }
                currentIndex += incCurrentIndex ? 1 : -1;
            }
            return true;
        case PlatformStat::ToEnd:
            if (checkArrival()) {
                if (currentIndex == last) {
                    return false;
                }
                ++currentIndex;
            }
            return true;
        case PlatformStat::ToStart:
            if (checkArrival()) {
                if (currentIndex == 0) {
                    return false;
                }
                --currentIndex;
            }
            return true;
        case PlatformStat::Off:
            break;
    }
    return false;
}

void PlatformMoveCtr::movePlatform() {
    if (positions.empty()) {
        return;
    }
    // A path edited to fewer points must not send the platform outside it.
    currentIndex = std::clamp(currentIndex, 0, static_cast<int>(positions.size()) - 1);
    if (!advanceIndex()) {
        return;
    }
    const engine::Vec3 offset = travel(moveSpeed * world().time().deltaTime());
    travelled_ = glm::length(offset) > 0.0f;
    if (!travelled_) {
        return;
    }
    // Through each one's controller, which stops him at the level's walls, floors and
    // ceilings: the platform never carries anyone into or through a block.
    for (const auto& player : players) {
        if (player && player->ct != nullptr) {
            player->ct->move(offset);
        }
    }
}

engine::Vec3 PlatformMoveCtr::travel(float distance) {
    const engine::Vec3 target = positions[static_cast<size_t>(currentIndex)];
    engine::Vec3 moved{0.0f};
    while (distance > 0.0f) {
        float remaining = 0.0f;
        const engine::Vec3 direction = stepDirection(transform().position(), target, remaining);
        if (glm::length(direction) < kNoDifference) {
            break;
        }
        // Never past the point on this axis, so the platform arrives even when a slow
        // frame makes the step longer than the arrival window; what is left of the step
        // once it stands on the point waits for the arrival at the next frame step.
        const float step = std::min({distance, remaining, kLongestStretch});
        const engine::Vec3 offset = direction * step;
        transform().translate(offset, engine::Space::Self);
        moved += offset;
        distance -= step;
    }
    return moved;
}

engine::Vec3 PlatformMoveCtr::stepDirection(engine::Vec3 position, engine::Vec3 target,
                                            float& remaining) {
    moveUpSign = position.y - target.y;
    moveRightSign = position.x - target.x;
    moveForwardSign = position.z - target.z;
    const std::array<float, 3> signs{moveRightSign, moveUpSign, moveForwardSign};
    const int axis = platformStepAxis(signs);
    engine::Vec3 direction{0.0f};
    remaining = 0.0f;
    if (axis >= 0) {
        const float difference = signs[static_cast<size_t>(axis)];
        remaining = std::abs(difference);
        direction[axis] = difference > 0.0f ? -1.0f : 1.0f;
    }
    return direction;
}

bool PlatformMoveCtr::checkArrival() {
    const engine::Vec3 target = positions[static_cast<size_t>(currentIndex)];
    if (glm::distance(transform().position(), target) < kArrivalDistance) {
        transform().setPosition(target);
        engine::debugLog("arrived " + std::to_string(currentIndex));
        arrived = true;
        arrivedTime = static_cast<float>(world().time().fixedTime());
        return true;
    }
    arrived = false;
    return false;
}

void PlatformMoveCtr::onTriggerEnter(engine::Collider& other) {
    if (auto* player = other.gameObject().getComponent<characters::Player>()) {
        players.emplace_back(player);
    }
}

void PlatformMoveCtr::onTriggerExit(engine::Collider& other) {
    auto* player = other.gameObject().getComponent<characters::Player>();
    if (player == nullptr) {
        return;
    }
    const auto found = std::find_if(players.begin(), players.end(),
                                    [player](const auto& p) { return p.get() == player; });
    if (found != players.end()) {
        players.erase(found);
    }
}

}  // namespace mechanisms
