/*
 * Stores scene builders by index; adding to a used index replaces its entry.
 */
#include "engine/Scenes.h"

namespace engine {

void Scenes::add(int index, std::string name, Builder build) {
    scenes_[index] = Entry{std::move(name), std::move(build)};
}

const std::string& Scenes::currentName() const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    auto it = scenes_.find(current_);
    return it == scenes_.end() ? none : it->second.name;
}

}  // namespace engine
