#pragma once
// Components: the behaviour attached to scene objects, and the hooks the frame loop calls.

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
///   onDestroy  just before the component goes, in the destroy step or at a scene switch.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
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

protected:
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onGui() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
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

}  // namespace engine
