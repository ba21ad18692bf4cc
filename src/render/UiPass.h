#pragma once
// Draws the world's UI elements (texts, buttons, sliders) with Dear ImGui.

#include <vector>

#include "engine/Input.h"

struct ImFont;

namespace engine {
class World;
}

namespace render {

struct UiFonts {
    ImFont* body = nullptr;   ///< about 24 px at 720 lines
    ImFont* large = nullptr;  ///< about 48 px
    ImFont* title = nullptr;  ///< about 72 px
};

/// Draws the world's UI elements over the frame, scaled with the window height from a
/// 720-line reference. Clicks reach the UI through the game's input, not through here.
void drawUi(const engine::World& world, const UiFonts& fonts, float windowWidth, float windowHeight);

}  // namespace render
