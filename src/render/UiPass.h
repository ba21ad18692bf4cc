#pragma once

#include <cstdint>
#include <functional>
#include <string>
// Draws the world's UI canvases with Dear ImGui's draw lists.

struct ImFont;

namespace engine {
class RenderTexture;
class World;
}  // namespace engine

namespace render {

/// The UI's text faces, one font at several sizes; each text is drawn from the smallest
/// one at least as large as it is on screen, so it is scaled down, not up, when it can be.
struct UiFonts {
    ImFont* body = nullptr;   ///< about 24 px
    ImFont* large = nullptr;  ///< about 48 px
    ImFont* title = nullptr;  ///< about 72 px
};

/// Draws every canvas of the world on ImGui's background draw list, inside an ImGui frame,
/// from the engine's layout (engine::layoutUi), so what is drawn is what the pointer
/// hits. The layout is in the application's window pixels; it is mapped onto ImGui's
/// display size, or onto `windowWidth` x `windowHeight` when ImGui has none. Hover and
/// pressed looks come from the state the GUI pass left in the controls; no ImGui widget
/// takes input here.
/// `textureFor` gives the ImGui texture of a render texture, 0 before it has been drawn.
/// `imageFor` the ImGui texture of an image file of the data folder, 0 when unreadable.
using RenderTextureLookup = std::function<std::uintptr_t(const engine::RenderTexture&)>;
using ImageLookup = std::function<std::uintptr_t(const std::string&)>;

void drawUi(const engine::World& world, const UiFonts& fonts, float windowWidth, float windowHeight,
            const RenderTextureLookup& textureFor = {}, const ImageLookup& imageFor = {});

}  // namespace render
