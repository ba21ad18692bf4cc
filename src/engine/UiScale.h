#pragma once
// The player's size for the whole UI: a share of its designed size.

namespace engine {

class World;

/// A service of the world (`world.service<UiScale>()`): every canvas is drawn, and takes
/// the pointer, at its own scale (UiCanvas::scaleFor) times `factor`. 1, the designed
/// size, until the game sets it; the menu and the level screens follow a change in their
/// next layout.
class UiScale {
public:
    explicit UiScale(World&) {}
    float factor = 1.0f;
};

}  // namespace engine
