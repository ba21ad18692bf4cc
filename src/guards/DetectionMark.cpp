/*
 * Turns a guard's sight count and alert state into one sign and draws it in the world. On each GUI
 * pass onGui() asks look() for the sign, fill and colour, then hides, makes or updates a single
 * label to match. Only the label outlives the pass; the look is worked out afresh.
 */
#include "guards/DetectionMark.h"

#include <string>

#include "engine/Camera.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "guards/EvilGard.h"

namespace guards {

const EvilGard* DetectionMark::guard() const {
    return getComponent<EvilGard>();
}

DetectionMark::Look DetectionMark::look() const {
    const EvilGard* g = guard();
    if (g == nullptr) {
        return {};
    }
    const auto meter = static_cast<float>(g->detectionMeter());
    // Tested before the "!", so a partial count shows "?" even within exclaimTime of the last
    // sighting. A meter of 0.25 gives a quarter-full bar and a colour a quarter of the way to
    // fullColor.
    if (meter > 0.0f && meter < 1.0f) {
        return {'?', meter, glm::mix(startColor, fullColor, meter)};
    }
    // Every frame the guard reacts in sets lastTimeSawPlayer, so the "!" stands from the
    // reacting frame for as long as it keeps seeing, then exclaimTime longer. A retry
    // clears isAlerted, and a guard down sees nothing.
    const bool up = g->guardState != EvilGard::GuardState::Dead &&
                    g->guardState != EvilGard::GuardState::Sleep && !g->displayMainMenu;
    const double since = world().time().fixedTime() - static_cast<double>(g->lastTimeSawPlayer);
    if (meter >= 1.0f || (up && g->isAlerted && g->lastTimeSawPlayer != EvilGard::kNeverSaw &&
                          since < static_cast<double>(exclaimTime))) {
        return {'!', 1.0f, reactColor};
    }
    return {};
}

void DetectionMark::onGui() {
    const Look now = look();
    if (now.sign == 0) {
        if (label_ && label_->activeSelf()) {
            label_->setActive(false);
        }
        return;
    }
    // Made once and then only switched off and on, so a later change to characterSize does not
    // reach it.
    if (!label_) {
        engine::GameObject& o = world().createObject("DetectionMark", &transform());
        auto& text = o.addComponent<engine::TextMesh>();
        text.characterSize = characterSize;
        label_ = engine::Handle<engine::GameObject>(&o);
    }
    label_->setActive(true);
    engine::Vec3 at = transform().position() + engine::Vec3(0.0f, height, 0.0f);
    if (const engine::Camera* view = engine::Camera::main(world())) {
        const engine::Vec3 right = view->gameObject().transform().right();
        const engine::Vec3 flat(right.x, 0.0f, right.z);
        // A camera rolled until its right axis is vertical leaves nothing to normalize; the mark
        // then stays straight above the guard.
        if (glm::length(flat) > 1e-4f) {
            at += glm::normalize(flat) * aside;
        }
    }
    // Set in world space every pass, since as a child the label would otherwise swing round as the
    // guard turns.
    label_->transform().setPosition(at);
    auto* text = label_->getComponent<engine::TextMesh>();
    text->text = std::string(1, now.sign);
    text->color = now.color;
    text->bar = now.fill;
}

}  // namespace guards
