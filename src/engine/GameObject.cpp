#include "engine/GameObject.h"

#include <cassert>

#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t != nullptr; t = t->parent()) {
        p = t->gameObject().name() + "/" + p;
    }
    return p;
}

void GameObject::setLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "GameObject::setLayer: layers are numbered 0 to 31.");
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
    if (active && activeInHierarchy()) {
        world_->wakeSubtree(*this);
    }
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_->componentAttached(c);
    return c;
}

}  // namespace engine
