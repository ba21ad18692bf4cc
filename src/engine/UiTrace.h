#pragma once
// The texts the UI shows, for the per-frame trace.

#include <nlohmann/json.hpp>

namespace engine {

class World;

/// Every non-empty text visible on the UI this frame, as {path: text} in drawing order: the
/// texts of enabled UiText components and the labels of enabled UiButtons of the elements
/// that layoutUi lays out (the object and all its parents active, under an active,
/// enabled canvas). A path is the object's names from the scene root joined by "/", as
/// World::find and an input script's "ui" name it; where two visible objects share a
/// path, the first drawn is kept, as find would. An object with both a label and a text
/// shows both, the label's line first.
nlohmann::ordered_json visibleUiTexts(const World& world);

}  // namespace engine
