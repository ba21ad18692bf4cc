/*
 * Places the follow camera each frame: followedPoint picks what to look at, easeZoom smooths the
 * hub's zoom, settledPosition and settledAngles turn these into a resting place and tilt, and
 * moveToward eases the camera there. For the opening view in Play mode, framedZoom can first
 * choose the zoom by testing candidates with pointsOutside. While placed_ is false, zoom and
 * position jump to their goals instead of easing; moveToward sets it, so easeZoom has to run
 * first.
 */
#include "camera/cameraFollow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/Player.h"
#include "engine/Application.h"
#include "engine/SmoothDamp.h"
#include "engine/World.h"
#include "game/EndGoal.h"
#include "game/InGameManager.h"
#include "guards/EvilGard.h"

namespace camera {
void cameraFollow::NextAngle() {
    cameraDirection = cameraHeading(cameraDirection).next;
}

void cameraFollow::PrevAngle() {
    cameraDirection = cameraHeading(cameraDirection).previous;
}

// Maps 0 to minDistance and 1 to maxDistance; values outside that range are extrapolated, not
// clamped.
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
    // CameraChanger turns the camera through this handle, so its buttons have no effect until it
    // is set.
    hub->camera_follow = this;
    if (hub->isTrainingLevel) {
        cameraDirection = CameraDirectionType::right;
    }
    screenScrollTargetPos = {150.0f, 0.0f, 150.0f};
    m_cam = getComponent<engine::Camera>();
}

// Returns false, which leaves the camera untouched for the frame, when there is no current member
// outside Make mode. Play follows the member; the other modes follow the last placed map piece.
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
        // Only the height is taken from the piece, so x and z stay where scrolling has brought
        // them. The caller's point is not set here, because update replaces it with
        // screenScrollTargetPos while scrolling.
        screenScrollTargetPos.y = placed->transform().position().y;
    } else {
        followScreenScroll = false;
        point = placed->transform().position();
        screenScrollTargetPos = point;
        mapLastObject = placed;
    }
    return true;
}

// Each zoom unit below MaxZoomOut lowers the camera by one unit and brings it 1 /
// cameraMagicFactore units closer. With a maximum of 5 and a zoom of 3, it sits 2 units below its
// full height. The row's behind is an (x, z) pair, so its y scales world z.
engine::Vec3 cameraFollow::settledPosition(engine::Vec3 point, float zoom) const {
    const game::InGameManager* hub = game::InGameManager::GetInstance(world());
    const float d = distance - (hub->MaxZoomOut - zoom / cameraMagicFactore);
    const float h = height - (hub->MaxZoomOut - zoom);
    const CameraHeading& side = cameraHeading(cameraDirection);
    return {point.x + side.behind.x * d, point.y + h, point.z + side.behind.y * d};
}

// The pitch drops 6 degrees per zoom unit below the maximum: 2 units in gives buildXAngle - 12.
engine::Vec3 cameraFollow::settledAngles(float zoom) const {
    const game::InGameManager* hub = game::InGameManager::GetInstance(world());
    return {buildXAngle - 6.0f * (hub->MaxZoomOut - zoom), cameraHeading(cameraDirection).yaw,
            0.0f};
}

void cameraFollow::easeZoom(float dt) {
    const float wanted = game::InGameManager::GetInstance(world())->CameraZoomOut;
    if (!placed_) {
        zoomShown_ = wanted;
        zoomVelocity_ = engine::Vec3(0.0f);
        return;
    }
    // smoothDamp works on vectors, so the zoom travels in x alone. zoomVelocity_ has to persist
    // between frames for the easing to be continuous.
    zoomShown_ =
        engine::smoothDamp(engine::Vec3(zoomShown_, 0.0f, 0.0f), engine::Vec3(wanted, 0.0f, 0.0f),
                           zoomVelocity_, timeSmoothZoom, dt)
            .x;
}

void cameraFollow::moveToward(engine::Vec3 goal, float dt) {
    engine::Transform& t = transform();
    if (!placed_) {
        placed_ = true;
        t.setPosition(goal);
        velocity = engine::Vec3(0.0f);
        return;
    }
    const float smoothTime = followScreenScroll ? timeSmoothFollowBuildMode : timeSmoothFollow;
    t.setPosition(engine::smoothDamp(t.position(), goal, velocity, smoothTime, dt));
    // A second step from the new place, kept only for the speed it leaves, damps that
    // speed twice a frame: a gentler start and a longer, softer settle than one step
    // gives.
    engine::smoothDamp(t.position(), goal, velocity, timeSmoothFollow, dt);
}

// Gathers what the opening view should show: the member, the guards within framingReach of him,
// and one point toward the nearest goal if there is a goal.
std::vector<engine::Vec3> cameraFollow::framedPoints(engine::Vec3 member) const {
    const game::InGameManager* hub = game::InGameManager::GetInstance(world());
    // Feet and head, so a figure shows whole.
    constexpr engine::Vec3 kHead{0.0f, 1.8f, 0.0f};
    std::vector<engine::Vec3> points{member, member + kHead};
    for (const engine::Handle<guards::EvilGard>& guard : hub->allEvilGard()) {
        if (!guard) {
            continue;
        }
        const engine::Vec3 at = guard->transform().position();
        if (glm::length(at - member) <= framingReach) {
            points.push_back(at);
            points.push_back(at + kHead);
        }
    }
    // The nearest goal area gives the way to go: the first stretch of it shows.
    float nearest = std::numeric_limits<float>::infinity();
    engine::Vec3 way{0.0f};
    for (const engine::Handle<game::EndGoal>& goal : hub->endGoals) {
        if (goal && glm::length(goal->transform().position() - member) < nearest) {
            way = goal->transform().position() - member;
            nearest = glm::length(way);
        }
    }
    if (std::isfinite(nearest)) {
        // A goal beyond framingReach is replaced by a point that far along the way: with a reach
        // of 10 and a goal 25 away, the way is scaled by 0.4.
        points.push_back(member + (nearest <= framingReach ? way : way * (framingReach / nearest)));
    }
    return points;
}

int cameraFollow::pointsOutside(const std::vector<engine::Vec3>& points, engine::Vec3 member,
                                float zoom) const {
    const engine::Application& app = world().application();
    // At least 1 in each dimension, so a window of zero size cannot cause a division by zero
    // below.
    const float w = static_cast<float>(std::max(1, app.windowWidth));
    const float h = static_cast<float>(std::max(1, app.windowHeight));
    const float fov = m_cam ? m_cam->fieldOfView : 60.0f;
    const float tanHalf = std::tan(glm::radians(fov) * 0.5f);
    // Tests the view the camera would settle into, not its current transform, so trying zooms
    // moves nothing.
    const engine::Vec3 eye = settledPosition(member, zoom);
    const engine::Quat away = glm::inverse(engine::eulerToQuat(settledAngles(zoom)));
    const auto outside = std::count_if(points.begin(), points.end(), [&](engine::Vec3 p) {
        const engine::Vec3 local = away * (p - eye);
        // A point level with or behind the eye has no usable projection, so it counts as outside.
        if (local.z <= 0.0f) {
            return true;
        }
        // Screen fractions, y down, as the box is given.
        const float x = 0.5f + 0.5f * local.x / (local.z * tanHalf * (w / h));
        // Half the view's height at depth z is z * tanHalf. At 60 degrees tanHalf is about 0.577,
        // so a point 10 deep and 5.77 above the centre gives y = 0, the top edge.
        const float y = 0.5f - 0.5f * local.y / (local.z * tanHalf);
        return x < framingBox.x || y < framingBox.y || x > framingBox.z || y > framingBox.w;
    });
    return static_cast<int>(outside);
}

float cameraFollow::framedZoom(engine::Vec3 member) const {
    const float widest = game::InGameManager::GetInstance(world())->MaxZoomOut;
    const std::vector<engine::Vec3> points = framedPoints(member);
    // Tenths of a zoom unit, closest first: the first view that frames them all; failing
    // that, the widest of those that leave the fewest out, as it shows the most around him.
    constexpr float kStep = 0.1f;
    float best = widest;
    // One more than can ever be outside, so the first candidate is sure to replace it.
    int fewest = static_cast<int>(points.size()) + 1;
    // Counted in whole steps: a float summed step by step drifts off the tenths.
    for (int step = 0;; ++step) {
        const float zoom = framingMinZoom + static_cast<float>(step) * kStep;
        // The half step keeps the widest zoom among the candidates despite rounding, and the min
        // below caps it. From 3.0 with a widest of 5.07, the last try is 5.1 capped to 5.07. If
        // framingMinZoom lies beyond this limit, nothing is tried and widest is returned.
        if (zoom >= widest + 0.5f * kStep) {
            break;
        }
        const float at = std::min(zoom, widest);
        const int out = pointsOutside(points, member, at);
        if (out == 0) {
            return at;
        }
        // Equality counts too, so a wider zoom wins a tie.
        if (out <= fewest) {
            fewest = out;
            best = at;
        }
    }
    return best;
}

void cameraFollow::update() {
    engine::Vec3 point{0.0f};
    if (!followedPoint(point)) {
        return;
    }
    game::InGameManager* hub = game::InGameManager::GetInstance(world());
    if (frameAtStart && !framed_ && hub->currentplayMode == game::GameMode::Play) {
        // The first Play frame with a member only sets sawMember_; the next one frames the view.
        // framed_ makes this happen once, so later zoom changes by the player are not overwritten.
        if (sawMember_) {
            framed_ = true;
            // Written to the hub before easeZoom reads it, so the opening zoom shows in this same
            // frame.
            hub->CameraZoomOut = framedZoom(point);
            placed_ = false;  // opens on the framed view rather than easing to it
        }
        sawMember_ = true;
    }
    const float dt = world().time().deltaTime();
    easeZoom(dt);
    if (followScreenScroll) {
        point = screenScrollTargetPos;
        // A scroll held on speeds up, to cross a large map without waiting.
        if (currentCameraScrollSpeed < 3.0f * CameraScrollSpeed) {
            currentCameraScrollSpeed += 2.0f * dt;
        }
    } else {
        // While following, the scroll target stays on the followed point, so a later scroll sets
        // out from there at the base speed.
        screenScrollTargetPos = point;
        currentCameraScrollSpeed = CameraScrollSpeed;
    }

    cameraScreenScroll = hub->scrollScreen();
    engine::Vec3 goal = settledPosition(point, zoomShown_);
    if (followScreenScroll) {
        // The goal uses the point copied earlier, so this frame's scroll shows in the next frame's
        // goal.
        screenScrollTargetPos += cameraScreenScroll * dt * currentCameraScrollSpeed;
        // Over the map the view stands back twice the zoom's base distance and height.
        const CameraHeading& side = cameraHeading(cameraDirection);
        goal = {point.x + side.behind.x * 2.0f * distance, point.y + 2.0f * height,
                point.z + side.behind.y * 2.0f * distance};
    }
    cameraGeneralPosition.x = goal.x;
    cameraGeneralPosition.z = goal.z;
    moveToward(goal, dt);

    const engine::Transform& t = transform();
    // Only the roll comes from the look direction. Pitch and yaw come from settledAngles, so the
    // view does not swing toward the point while the position is still easing.
    const float roll = engine::quatToEuler(engine::lookRotation(point - t.position())).z;
    const engine::Vec3 angles = settledAngles(zoomShown_);
    transform().setEulerAngles({angles.x, angles.y, roll});
}

}  // namespace camera
