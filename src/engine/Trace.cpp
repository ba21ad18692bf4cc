/*
 * Runs the stored writers over a frame's JSON line, after dropping those whose owner's life token
 * has expired.
 */
#include "engine/Trace.h"

#include <algorithm>

namespace engine {

void TraceFields::add(Writer write, const Object* owner) {
    // An empty weak pointer also reads as expired, so the flag marks writers that never had an
    // owner.
    entries_.push_back({std::move(write), owner != nullptr,
                        owner != nullptr ? owner->lifeToken() : std::weak_ptr<const void>{}});
}

void TraceFields::writeInto(nlohmann::ordered_json& line) {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && e.owner.expired(); });
    // By index: a writer may add another writer.
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Copied because adding a writer may reallocate the list and destroy the function being
        // run.
        Writer write = entries_[i].write;
        write(line);
    }
}

}  // namespace engine
