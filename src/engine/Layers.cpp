/*
 * Keeps one process-wide table of layer names, indexed by layer number, and turns names into
 * numbers or bit masks. Name lookup is a linear scan of that table, and both define and mask go
 * through it.
 */
#include "engine/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& names() {
    // Built on the first call, so code running during static initialisation already finds the
    // built-in names. Slots 9 to 31 start empty, meaning unnamed.
    static std::array<std::string, Layers::kCount> table = [] {
        std::array<std::string, Layers::kCount> t;
        const char* builtIn[] = {"Default",   "Walkable", "PathJoin", "PathHandle", "Player",
                                 "Buildable", "Block",    "Smoke",    "LaserBox"};
        for (size_t i = 0; i < std::size(builtIn); ++i) {
            t[i] = builtIn[i];
        }
        return t;
    }();
    return table;
}
}  // namespace

int Layers::nameToLayer(std::string_view name) {
    const auto& t = names();
    for (int i = 0; i < kCount; ++i) {
        // Skipping unnamed slots makes an empty name give -1 instead of the first free layer.
        if (!t[static_cast<size_t>(i)].empty() && t[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& Layers::layerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? names()[static_cast<size_t>(layer)] : none;
}

bool Layers::define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount || name.empty()) {
        return false;
    }
    const int existing = nameToLayer(name);
    // Giving a layer the name it already has succeeds; a name held by another layer is refused, so
    // names stay unique.
    if (existing >= 0 && existing != layer) {
        return false;
    }
    names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

LayerMask Layers::mask(std::initializer_list<std::string_view> list) {
    LayerMask m = 0;
    for (std::string_view n : list) {
        // An unknown name becomes -1, which maskOf turns into 0. "Default" and "Player" give 1 |
        // 16 = 17.
        m |= maskOf(nameToLayer(n));
    }
    return m;
}

}  // namespace engine
