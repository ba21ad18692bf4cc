#pragma once
// Components: the behaviour attached to scene objects, and the hooks the frame loop calls.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

/// Base of every behaviour. Subclasses keep their designer-set fields public with their
/// defaults in the class; templates and scenes override them before `awake` runs.
///
/// Hook order for one component (see World for the whole frame):
///   awake      when created: at once, or when its object is first active in the hierarchy,
///              or at the end of building a template instance;
///   start      before the first frame: in the start step of the next frame, once the
///              component is awake, enabled and its object active;
///   update     every frame after start while enabled and active;
///   onGui      every GUI pass after start while enabled and active;
///   trigger    enter/stay/exit, sent by physics after its fixed step, also to disabled
///              components (only frame and GUI hooks stop when disabled);
///   pointer    enter/exit, sent in the GUI pass when the pointer comes over or leaves the
///              UI element (an object with a UiRect) of an active object; enabled only;
///   onDestroy  just before the component goes, in the destroy step or at a scene switch.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    /// False only for a component made on its own, outside any object (tests of pure
    /// drawing code do that).
    bool attached() const { return owner_ != nullptr; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) {
        if (enabled_ != enabled) {
            enabled_ = enabled;
            enabledChanged();
        }
    }
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Runs `routine` at once up to its first wait; the frame loop resumes it afterwards.
    /// The routine belongs to this component: it dies with it and pauses while the
    /// component's object is inactive.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    /// Runs the UI handler registered as `name` (a UI button bound to this component calls
    /// it). False when this component has no handler of that name.
    bool callUiHandler(std::string_view name);

protected:
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onGui() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onPointerEnter() {}
    virtual void onPointerExit() {}
    virtual void onDestroy() {}
    /// After setEnabled changed the flag (a drawable tells the renderer).
    virtual void enabledChanged() {}

    /// Makes `handler` callable by name from UI buttons (UiButton::bind). Register in the
    /// constructor, so a scene can bind buttons before the component wakes; registering a
    /// name again replaces its handler.
    void registerUiHandler(std::string name, std::function<void()> handler);

    /// For components that only hold state for others to read (colliders, renderers):
    /// no start, update or GUI hook is ever called on them, which keeps a level of tens of
    /// thousands of pieces cheap to step. Call it in the constructor.
    void skipFrameHooks() { frameHooks_ = false; }

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool frameHooks_ = true;
    std::vector<std::pair<std::string, std::function<void()>>> uiHandlers_;
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return owner_->getComponentInParent<T>();
}

inline bool Component::callUiHandler(std::string_view name) {
    for (const auto& [registered, handler] : uiHandlers_) {
        if (registered == name) {
            // A copy: the handler may register more handlers, which can move the list.
            const std::function<void()> run = handler;
            if (run) {
                run();
            }
            return true;
        }
    }
    return false;
}

inline void Component::registerUiHandler(std::string name, std::function<void()> handler) {
    for (auto& [registered, existing] : uiHandlers_) {
        if (registered == name) {
            existing = std::move(handler);
            return;
        }
    }
    uiHandlers_.emplace_back(std::move(name), std::move(handler));
}

}  // namespace engine
