#pragma once
// Scenes by index, each made by a builder function.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

class World;

/// Scene 0 is the main menu, 1 the level, 2 the planning prototype. A switch asked for
/// during a frame happens at its end: every object of the current scene is destroyed,
/// then the builder of the new one runs.
class Scenes {
public:
    using Builder = std::function<void(World&)>;

    void add(int index, std::string name, Builder build);
    bool has(int index) const { return scenes_.count(index) != 0; }
    /// Asks for a switch at the end of the frame; the last request of a frame wins.
    void load(int index) { pending_ = index; }
    /// The scene being shown; -1 before the first load.
    int current() const { return current_; }
    const std::string& currentName() const;

private:
    friend class World;
    struct Entry {
        std::string name;
        Builder build;
    };
    std::map<int, Entry> scenes_;
    std::optional<int> pending_;
    int current_ = -1;
};

}  // namespace engine
