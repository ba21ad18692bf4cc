#pragma once
// The per-frame trace: one JSON object per frame. Anyone may add fields to it through
// `add`, so new subsystems extend the trace without touching the writer.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"

namespace engine {

class TraceFields {
public:
    using Writer = std::function<void(nlohmann::ordered_json& line)>;

    /// `write` adds its keys to every frame's line while `owner` lives; pass no owner for a
    /// field that lasts the whole run.
    void add(Writer write, const Object* owner = nullptr);
    /// Calls every live writer in the order they were added, forgetting dead ones.
    void writeInto(nlohmann::ordered_json& line);

private:
    struct Entry {
        Writer write;
        bool owned;
        std::weak_ptr<const void> owner;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
