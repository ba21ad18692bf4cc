#pragma once
// Templates: designer-made trees of objects with components and field values, of which
// the game makes fresh copies.

#include <functional>
#include <string>

namespace engine {

class GameObject;

/// A named builder. Instantiating (World::instantiate) makes a root object named after the
/// template and hands it to the builder, which adds components, sets their fields and adds
/// children. No component of the new tree wakes until the builder has finished, so `awake`
/// sees the template's values, as it sees a scene's.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }
    void build(GameObject& root) const { build_(root); }

private:
    std::string name_;
    Builder build_;
};

}  // namespace engine
