/*
 * Restyles a squad member's two selection rings and its number label on every GUI pass, so that
 * members standing close together can still be told apart. `onGui` finds the member's squad index,
 * gathers its close neighbours through `stackIndices`, and from the indices alone works out a ring
 * scale and a sideways label shift. Each member does this for itself with nothing shared between
 * them, so the results fit together only because all count by the same squad numbering.
 */
#include "orders/PlanningMemberMark.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/InGameManager.h"
#include "level/MapLoader.h"
#include "orders/Humain.h"

namespace orders {
namespace {

// The ring's two looks: a wide translucent band under a thin bright line. The chosen
// member's are thicker and nearer to white, so it reads even among nested rings.
constexpr float kBandAlpha = 0.45f;
constexpr float kSelectedBandAlpha = 0.9f;
constexpr float kBandWidth = 0.3f;
constexpr float kSelectedBandWidth = 0.5f;
constexpr float kLineWidth = 0.08f;
constexpr float kSelectedLineWidth = 0.18f;
constexpr float kSelectedWhitening = 0.5f;
constexpr float kLabelWhitening = 0.3f;
// However many stand together, the innermost ring stays outside the body.
constexpr float kSmallestRing = 0.3f;

// Moves each channel towards 1 by `amount`: 0.2 at 0.5 becomes 0.6. Alpha comes out as 1 whatever
// it was, so a translucent caller must set its own afterwards.
engine::Vec4 whitened(engine::Vec4 c, float amount) {
    return {glm::mix(engine::Vec3(c), engine::Vec3(1.0f), amount), 1.0f};
}

void setLine(engine::LineRenderer* line, engine::Vec4 color, float width, float scale) {
    if (line == nullptr) {
        return;
    }
    line->startColor = color;
    line->endColor = color;
    line->startWidth = width;
    line->endWidth = width;
    // `Humain::drawSelectionRing` puts the points in local space, so scaling the transform resizes
    // the ring without rebuilding them.
    line->transform().setLocalScale(engine::Vec3(scale));
}

}  // namespace

// The result always holds `ownIndex`, even without a loader, so it is never empty and `size() - 1`
// in `onGui` cannot wrap.
std::vector<int> PlanningMemberMark::stackIndices(const Humain& self, int ownIndex) {
    std::vector<int> stack{ownIndex};
    const level::MapLoader* loader = game::InGameManager::GetInstance(world())->m_MapLoader.get();
    const engine::Vec3 at = self.transform().position();
    for (std::size_t i = 0; loader != nullptr && i < loader->players.size(); ++i) {
        const Humain* other = loader->players[i].get();
        if (other == nullptr || other == &self) {
            continue;
        }
        const engine::Vec3 there = other->transform().position();
        // Distance is measured on the ground plane, with height checked apart, so members one unit
        // or more above each other don't stack.
        if (std::hypot(there.x - at.x, there.z - at.z) <= stackRadius &&
            std::abs(there.y - at.y) < 1.0f) {
            stack.push_back(static_cast<int>(i));
        }
    }
    std::sort(stack.begin(), stack.end());
    return stack;
}

void PlanningMemberMark::onGui() {
    const auto* self = getComponent<Humain>();
    const game::InGameManager* hub = game::InGameManager::GetInstance(world());
    const int index = self != nullptr ? hub->squadIndexOf(*self) : -1;
    if (index < 0 || ringColors.empty()) {
        return;
    }
    const Humain* chosen = hub->m_currentHumain.get();
    const bool selected = chosen == self;
    const int chosenIndex = chosen != nullptr ? hub->squadIndexOf(*chosen) : -1;
    const std::vector<int> stack = stackIndices(*self, index);
    // Labels side by side in index order; rings nested inside the chosen one's by their
    // place among the others.
    int place = 0;
    // The chosen member has its own scale and takes up no nesting step. In a stack of 0, 2 and 3
    // with 0 chosen, member 2 gets ring place 0 and member 3 gets 1, while their label places are
    // 1 and 2.
    int ringPlace = 0;
    for (const int other : stack) {
        place += other < index ? 1 : 0;
        ringPlace += other < index && other != chosenIndex ? 1 : 0;
    }
    // Colours repeat when the squad outnumbers them: with four, index 5 takes colour 1.
    const engine::Vec4 color = ringColors[static_cast<std::size_t>(index) % ringColors.size()];
    const float scale =
        selected ? selectedRingScale
                 : std::max(kSmallestRing, 1.0f - stackedRingStep * static_cast<float>(ringPlace));
    showRing(*self, color, selected, scale);
    // Centres the row on the member: three labels sit at -1, 0 and 1 spacings, two at -0.5 and
    // 0.5.
    const float middle = static_cast<float>(stack.size() - 1) / 2.0f;
    showLabel(index, color, selected, (static_cast<float>(place) - middle) * labelSpacing);
}

void PlanningMemberMark::showRing(const Humain& self, engine::Vec4 color, bool selected,
                                  float scale) {
    setLine(self.circleUnderPlayer.get(),
            {engine::Vec3(selected ? whitened(color, kSelectedWhitening * 0.5f) : color),
             selected ? kSelectedBandAlpha : kBandAlpha},
            selected ? kSelectedBandWidth : kBandWidth, scale);
    setLine(self.circleUnderPlayerLighter.get(),
            selected ? whitened(color, kSelectedWhitening) : color,
            selected ? kSelectedLineWidth : kLineWidth, scale);
}

void PlanningMemberMark::showLabel(int index, engine::Vec4 color, bool selected, float across) {
    engine::TextMesh* label = indexLabel.get();
    if (label == nullptr) {
        return;
    }
    label->text = std::to_string(index);
    label->color = whitened(color, selected ? kSelectedWhitening : kLabelWhitening);
    label->characterSize = selected ? selectedLabelSize : labelSize;
    const engine::Camera* view = engine::Camera::main(world());
    // Shifting along the camera's right keeps the labels side by side on screen however the view
    // is turned.
    const engine::Vec3 right = view != nullptr ? view->transform().right() : engine::kRight;
    label->transform().setPosition(transform().position() + labelOffset + right * across);
}

}  // namespace orders
