#pragma once
// Animators: named boolean parameters choose a state; the renderer poses the figure from
// the current state's pose and its normalized time.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationPose.h"
#include "engine/Component.h"

namespace engine {

/// The designer's state machine: the states, and in priority order which booleans lead
/// to which state. The first rule whose booleans all hold picks the state; no rule
/// holding picks `defaultState`.
struct AnimatorController {
    struct State {
        std::string name;
        float length = 1.0f;  ///< seconds of one play
        bool loop = true;
        AnimationPose pose{};  ///< what the figure shows in this state
    };
    struct Rule {
        std::vector<std::string> whenTrue;
        std::string state;
    };
    std::vector<State> states;
    std::vector<Rule> rules;
    std::string defaultState = "idle";

    const State* find(const std::string& name) const;
};

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;

    void setBool(const std::string& name, bool value);
    /// False for a parameter never set.
    bool getBool(const std::string& name) const;
    const std::map<std::string, bool>& parameters() const { return parameters_; }

    /// Starts state `name` over from its beginning at once (it stays until the rules pick
    /// another state).
    void play(const std::string& name);
    const std::string& currentState() const { return state_; }
    /// The pose of the current state; standing still for a state the controller lacks.
    AnimationPose currentPose() const;
    /// Plays of the current state so far: 0 at its start, 1 at its end; a looping state
    /// keeps counting (1.5 is half way through the second play).
    float normalizedTime() const;

protected:
    void awake() override;
    void update() override;

private:
    void choose();
    std::map<std::string, bool> parameters_;
    std::string state_ = "idle";
    std::string forced_;
    float stateTime_ = 0.0f;
};

}  // namespace engine
