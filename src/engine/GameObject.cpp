/*
 * Works out an object's path and active state by walking up its parents, and passes changes on to
 * the world, which does the waking. Activation and attachment both update the object first, then
 * notify.
 */
#include "engine/GameObject.h"

#include <cassert>

#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

std::string GameObject::path() const {
    std::vector<const std::string*> names;
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        names.push_back(&t->gameObject().name());
    }
    // Names were gathered from the object upwards, so they are joined in reverse: "Gun" under
    // "Guard" gives "Guard/Gun".
    std::string p;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!p.empty()) {
            p += '/';
        }
        p += **it;
    }
    return p;
}

void GameObject::setLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "GameObject::setLayer: layers are numbered 0 to 31.");
    // Where assert is compiled out, 40 becomes 31 and -3 becomes 0.
    layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (!t->gameObject().activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    world_->noteSwitched(*this);
    // Under an inactive parent nothing wakes yet.
    if (active && activeInHierarchy()) {
        world_->wakeSubtree(*this);
    }
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    // Set before the world is told, because a waking component reaches its world through its
    // owner.
    component->owner_ = this;
    components_.push_back(std::move(component));
    // Refers to the heap object, so it stays valid if components_ grows meanwhile.
    Component& attached = *components_.back();
    world_->componentAttached(attached);
    return attached;
}

}  // namespace engine
