/*
 * Picks a figure's state from named booleans and keeps the time spent in it. Each setBool runs the
 * rules again through choose, while update only advances the clock. play puts a state in ahead of
 * the rules, and pose and normalized time are looked up by the state's name when asked for.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

const AnimatorController::State* AnimatorController::find(const std::string& name) const {
    auto it =
        std::find_if(states.begin(), states.end(), [&](const State& s) { return s.name == name; });
    return it == states.end() ? nullptr : &*it;
}

void Animator::awake() {
    if (controller) {
        state_ = controller->defaultState;
    }
}

void Animator::setBool(const std::string& name, bool value) {
    parameters_[name] = value;
    choose();
}

bool Animator::getBool(const std::string& name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second;
}

void Animator::play(const std::string& name) {
    // The hold ends at the first setBool whose rules pick another state, even if that call repeats
    // a value already set.
    forced_ = name;
    state_ = name;
    stateTime_ = 0.0f;
}

float Animator::normalizedTime() const {
    const AnimatorController::State* s = controller ? controller->find(state_) : nullptr;
    // A length of zero or less counts as 1 s, so the division holds. At 1.4 s, a 0.7 s state gives
    // 2 when looping, else 1.
    const float length = s != nullptr && s->length > 0.0f ? s->length : 1.0f;
    const float t = stateTime_ / length;
    return s != nullptr && !s->loop ? std::min(t, 1.0f) : t;
}

AnimationPose Animator::currentPose() const {
    const AnimatorController::State* s = controller ? controller->find(state_) : nullptr;
    return s != nullptr ? s->pose : AnimationPose{};
}

void Animator::choose() {
    if (!controller) {
        return;
    }
    std::string next = controller->defaultState;
    for (const AnimatorController::Rule& rule : controller->rules) {
        if (std::all_of(rule.whenTrue.begin(), rule.whenTrue.end(),
                        [&](const std::string& p) { return getBool(p); })) {
            next = rule.state;
            break;
        }
    }
    if (!forced_.empty()) {
        // A state played by name holds until the parameters ask for a different one.
        if (next == forced_ || next == state_) {
            return;
        }
        forced_.clear();
    }
    // Picking the state already shown leaves its clock running, so repeated setBool calls do not
    // restart it.
    if (next != state_) {
        state_ = next;
        stateTime_ = 0.0f;
    }
}

void Animator::update() {
    stateTime_ += world().time().deltaTime() * speed;
}

}  // namespace engine
