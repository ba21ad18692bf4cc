#pragma once
// Named physics layers: 32 of them, a scene object sits on one, queries take masks.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr LayerMask kAll = 0xFFFFFFFFu;

    /// The layer of a name, or -1 for a name no layer has. "Default" (0), "Walkable",
    /// "PathJoin", "PathHandle", "Player", "Buildable", "Block", "Smoke" and "LaserBox"
    /// exist from the start.
    static int nameToLayer(std::string_view name);
    /// The name of a layer; empty for an unnamed or out-of-range layer.
    static const std::string& layerToName(int layer);
    /// Names layer 0..31; false when the index is out of range or the name is taken.
    static bool define(int layer, std::string name);
    /// A mask of the named layers; unknown names add nothing.
    static LayerMask mask(std::initializer_list<std::string_view> names);
    static LayerMask maskOf(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
};

}  // namespace engine
