#pragma once
// Scene objects: a name, an active flag, a layer, a transform and components.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Component;
class World;

/// A node of the scene. Created and destroyed only through World (createObject,
/// instantiate, destroy), which owns it; keep a Handle<GameObject> to refer to one.
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// Names from the root down, joined with '/': the path World::find takes.
    std::string path() const;

    /// Physics layer, 0 to 31.
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent active.
    bool activeInHierarchy() const;
    /// Activating wakes (`awake`) the components below that have not woken yet.
    void setActive(bool active);

    /// True between World::destroy taking effect and the object going; such an object
    /// gets no more hooks.
    bool destroyed() const { return destroyed_; }

    /// Adds a component built from `args`; it wakes at once when the object is active (and
    /// not inside a template being built) and starts in the next frame's start step.
    template <class T, class... Args>
    T& addComponent(Args&&... args);

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    /// Searches this object, then its descendants depth first in child order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    /// Searches this object, then its parents up to the root.
    template <class T>
    T* getComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The kinds of drawable this object has listed with the world, a bit per kind
    /// (Drawable::kindBit); a kind stays once it was there.
    std::uint8_t drawableKinds() const { return drawableKinds_; }

private:
    friend class World;
    friend class Physics;
    Component& attach(std::unique_ptr<Component> component);

    World* world_;
    std::string name_;
    Transform transform_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    int physicsBodies_ = 0;  // colliders of this object that physics holds
    std::uint8_t drawableKinds_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>,
                  "addComponent<T>: T must derive from engine::Component.");
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            found.push_back(t);
        }
    }
    return found;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    if (T* t = getComponent<T>()) {
        return t;
    }
    for (const Transform* child : transform_.children()) {
        if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (T* c = t->gameObject().getComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace engine

#include "engine/Component.h"
