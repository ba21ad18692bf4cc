/*
 * Each GUI pass walks the hub's guards, takes a point above every one whose mark has a sign, and
 * finds where the line toward it leaves the window. edgeArrowFor works in window px; onGui turns
 * its answer into the canvas's reference px and hands the edge to pointArrow, which lays out the
 * bars. Arrows belong to slot numbers, not to guards, so their place, bars and colour are set
 * again in every pass. Slots beyond the number used are hidden and kept for later.
 */
#include "ui/DetectionArrows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/Ui.h"
#include "engine/UiCanvas.h"
#include "engine/UiLayout.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "guards/DetectionMark.h"
#include "guards/EvilGard.h"

namespace ui {
namespace {

// The way out of the screen through `edge`, in window axes (y down).
engine::Vec2 outOf(ScreenEdge edge) {
    switch (edge) {
        case ScreenEdge::Left:
            return {-1.0f, 0.0f};
        case ScreenEdge::Right:
            return {1.0f, 0.0f};
        case ScreenEdge::Top:
            return {0.0f, -1.0f};
        case ScreenEdge::Bottom:
            // Bottom shares the return after the switch, which also gives the function a value on
            // every path.
            break;
    }
    return {0.0f, 1.0f};
}

}  // namespace

std::optional<EdgeArrow> edgeArrowFor(const engine::Camera& camera, engine::Vec3 point,
                                      engine::Vec2 window, float margin) {
    const engine::Transform& view = camera.gameObject().transform();
    // In the camera's own axes: x right, y up, z ahead.
    const engine::Vec3 local = glm::inverse(view.rotation()) * (point - view.position());
    // The fallback direction, for a point not ahead of the near plane. Window y runs down, so the
    // sign flips: local.y = -2 gives toward.y = 2, the bottom.
    const engine::Vec2 centre = window * 0.5f;
    engine::Vec2 toward{local.x, -local.y};
    // Projection is used only ahead of the near plane, since behind the camera the perspective
    // divide would swap the sides.
    if (local.z > camera.nearClip) {
        const engine::Vec3 s = camera.worldToScreenPoint(point, static_cast<int>(window.x),
                                                         static_cast<int>(window.y));
        // The margin plays no part here: a point on screen but close to an edge gets no arrow.
        if (s.x >= 0.0f && s.x <= window.x && s.y >= 0.0f && s.y <= window.y) {
            return std::nullopt;
        }
        toward = engine::Vec2(s.x, s.y) - centre;
    }
    // With both parts near zero, both factors below would be infinite and the arrow would have no
    // finite place.
    if (std::abs(toward.x) < 1e-6f && std::abs(toward.y) < 1e-6f) {
        toward = {0.0f, 1.0f};  // straight behind: the camera's own side, the bottom
    }
    // How far along `toward` from the centre each pair of edges is, inside the margin.
    const engine::Vec2 room = glm::max(centre - engine::Vec2(margin), engine::Vec2(0.0f));
    // A window of 1000 by 600 with margin 40 leaves room (460, 260). For toward (920, 130) alongX
    // is 0.5 and alongY is 2, so the side edge is met first and the arrow stands at (960, 365),
    // edge Right.
    const float alongX = std::abs(toward.x) > 1e-6f ? room.x / std::abs(toward.x) : INFINITY;
    const float alongY = std::abs(toward.y) > 1e-6f ? room.y / std::abs(toward.y) : INFINITY;
    EdgeArrow arrow;
    if (alongX <= alongY) {
        arrow.at = centre + toward * alongX;
        arrow.edge = toward.x < 0.0f ? ScreenEdge::Left : ScreenEdge::Right;
    } else {
        arrow.at = centre + toward * alongY;
        arrow.edge = toward.y < 0.0f ? ScreenEdge::Top : ScreenEdge::Bottom;
    }
    return arrow;
}

std::vector<const engine::GameObject*> DetectionArrows::shownArrows() const {
    std::vector<const engine::GameObject*> shown;
    for (const engine::Handle<engine::GameObject>& a : arrows_) {
        // Hidden arrows stay in the list for reuse, so the active flag tells which ones are in
        // use.
        if (a && a->activeSelf()) {
            shown.push_back(a.get());
        }
    }
    return shown;
}

// Returns the arrow in slot i, building it when the slot is new or its handle is empty. The number
// of bars, the frame colour and the corner radius are read only here, so later changes to them do
// not reach arrows already built.
engine::GameObject& DetectionArrows::arrow(size_t i) {
    if (i < arrows_.size() && arrows_[i]) {
        return *arrows_[i];
    }
    engine::GameObject& o = world().createObject("Arrow" + std::to_string(i), &transform());
    o.addComponent<engine::UiRect>();
    auto& frame = o.addComponent<engine::UiImage>();
    frame.color = frameColor;
    frame.cornerRadius = arrowSize.x * 0.3f;
    frame.blocksPointer = false;  // the map under it still takes taps
    for (int step = 0; step < steps; ++step) {
        engine::GameObject& bar =
            world().createObject("Step" + std::to_string(step), &o.transform());
        bar.addComponent<engine::UiRect>();
        bar.addComponent<engine::UiImage>().blocksPointer = false;
    }
    if (i >= arrows_.size()) {
        arrows_.resize(i + 1);
    }
    arrows_[i] = engine::Handle<engine::GameObject>(&o);
    return o;
}

// The triangle's bars, from the tip on the side of `edge` to the base: each as deep as the
// triangle over the number of bars, and as long as the triangle is wide that far from
// its tip.
void DetectionArrows::pointArrow(engine::GameObject& shown, ScreenEdge edge,
                                 engine::Vec4 color) const {
    const engine::Vec2 out = outOf(edge);
    // The axis along the triangle's base. Its parts are kept positive so that subtracting and
    // adding it below widens a bar both ways.
    const engine::Vec2 across{std::abs(out.y), std::abs(out.x)};
    // Centres the triangle in the frame: with the default sizes and edge Right the tip is at (36,
    // 26) and the base at x = 16.
    const engine::Vec2 tip = arrowSize * 0.5f + out * (triangleDepth * 0.5f);
    const float depth = triangleDepth / static_cast<float>(std::max(steps, 1));
    int step = 0;
    for (engine::Transform* child : shown.transform().children()) {
        auto* bar = child->gameObject().getComponent<engine::UiImage>();
        auto* rect = child->gameObject().getComponent<engine::UiRect>();
        // A child without both components is passed over without using up a step, so the triangle
        // has no gap.
        if (bar == nullptr || rect == nullptr) {
            continue;
        }
        // With 5 steps and a base of 30 the lengths are 6, 12, 18, 24 and 30.
        const float length =
            triangleBase * static_cast<float>(step + 1) / static_cast<float>(std::max(steps, 1));
        const engine::Vec2 near = tip - out * (depth * static_cast<float>(step));
        const engine::Vec2 far = tip - out * (depth * static_cast<float>(step + 1));
        // `out` may point either way along its axis, so min and max sort the corners. The first
        // default bar for edge Right runs from (32, 23) to (36, 29), a size of 4 by 6.
        const engine::Vec2 low = glm::min(near, far) - across * (length * 0.5f);
        const engine::Vec2 high = glm::max(near, far) + across * (length * 0.5f);
        rect->anchorAt({0.0f, 0.0f}, low, high - low);
        bar->color = color;
        ++step;
    }
}

void DetectionArrows::onGui() {
    const engine::Camera* camera = engine::Camera::main(world());
    const auto* canvas = getComponentInParent<engine::UiCanvas>();
    const std::optional<engine::ScreenRect> area = engine::uiScreenRect(gameObject());
    size_t used = 0;
    // Without a camera, canvas or screen rectangle `used` stays 0, and the last loop hides every
    // arrow.
    if (camera != nullptr && canvas != nullptr && area) {
        const engine::Application& app = world().application();
        const engine::Vec2 window(static_cast<float>(app.windowWidth),
                                  static_cast<float>(app.windowHeight));
        const float scale = canvas->scaleFor(window);
        for (const engine::Handle<guards::EvilGard>& handle :
             game::InGameManager::GetInstance(world())->allEvilGard()) {
            const guards::EvilGard* guard = handle.get();
            const auto* mark =
                guard != nullptr ? guard->getComponent<guards::DetectionMark>() : nullptr;
            // A missing guard or mark yields a default Look. The guard is dereferenced after the
            // sign test, so that default has to keep sign 0.
            const guards::DetectionMark::Look look =
                mark != nullptr ? mark->look() : guards::DetectionMark::Look{};
            if (look.sign == 0) {
                continue;
            }
            const engine::Vec3 point =
                guard->transform().position() + engine::Vec3(0.0f, aimHeight, 0.0f);
            const std::optional<EdgeArrow> placed =
                edgeArrowFor(*camera, point, window, margin * scale);
            if (!placed) {
                continue;
            }
            // The count advances only for a placed arrow, so the slots in use run from 0 without
            // gaps.
            engine::GameObject& shown = arrow(used++);
            shown.setActive(true);
            // From window px to reference px within this element, then back by half the arrow's
            // size to its top left corner. At scale 2 with the area starting at 0, (960, 365)
            // becomes (454, 156.5).
            shown.getComponent<engine::UiRect>()->anchorAt(
                {0.0f, 0.0f}, (placed->at - area->min) / scale - arrowSize * 0.5f, arrowSize);
            pointArrow(shown, placed->edge, look.color);
        }
    }
    for (size_t i = used; i < arrows_.size(); ++i) {
        if (arrows_[i] && arrows_[i]->activeSelf()) {
            arrows_[i]->setActive(false);
        }
    }
}

}  // namespace ui
