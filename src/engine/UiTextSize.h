#pragma once
// The player's size for the UI's text: a share of its designed size.

namespace engine {

class World;

/// A service of the world (`world.service<UiTextSize>()`): labels and button texts are
/// drawn at their own size times `factor`. Below 1 they simply shrink; above 1 each grows
/// as far as its element has room for, and never below its designed size, so a larger text
/// never runs out of its button or box. Layouts and the pointer do not change with it.
class UiTextSize {
public:
    explicit UiTextSize(World&) {}
    float factor = 1.0f;
};

}  // namespace engine
