#pragma once
// Draws the world into the window: the scene at the application's resolution, scaled to
// the window, then the UI elements with Dear ImGui. Reads the world; never changes it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class RenderTexture;
class World;
}  // namespace engine

namespace render {

class Renderer {
public:
    /// Needs a current OpenGL 3.3 core context on `window`. Null with `error` set when the
    /// GL or ImGui set-up fails.
    static std::unique_ptr<Renderer> create(SDL_Window* window, void* glContext,
                                            std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Lets the UI see a window event (pointer, keys, text).
    void processEvent(const SDL_Event& event);

    /// Draws one frame to the window's back buffer.
    void draw(const engine::World& world);

    /// The GL texture a camera last rendered `texture` into (an ImGui texture id), or 0
    /// before any camera has drawn into it.
    std::uintptr_t textureFor(const engine::RenderTexture& texture) const;

    /// Writes the back buffer as a PNG.
    bool saveScreenshot(const std::filesystem::path& path, std::string& error) const;

private:
    Renderer() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace render
