#include "render/Renderer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

#include "engine/Camera.h"
#include "engine/World.h"
#include "render/SceneDraw.h"
#include "render/UiPass.h"
#include "render/WorldText.h"

namespace render {
namespace {

// Fonts come from the fonts-dejavu-core package; without it ImGui's built-in font is used.
const std::array<const char*, 2> kFontCandidates{
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};

// Latin-1, as ImGui's default, and the em dash the objective rows set their counts off with.
// ImGui reads the ranges when the atlas is built, so they must outlive the call.
constexpr std::array<ImWchar, 5> kGlyphs{0x0020, 0x00FF, 0x2014, 0x2014, 0};

UiFonts loadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    UiFonts fonts;
    for (const char* path : kFontCandidates) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            continue;
        }
        fonts.body = io.Fonts->AddFontFromFileTTF(path, 24.0f, nullptr, kGlyphs.data());
        fonts.large = io.Fonts->AddFontFromFileTTF(path, 48.0f, nullptr, kGlyphs.data());
        fonts.title = io.Fonts->AddFontFromFileTTF(path, 72.0f, nullptr, kGlyphs.data());
        if (fonts.body != nullptr) {
            return fonts;
        }
    }
    ImFontConfig config;
    config.SizePixels = 26.0f;
    fonts.body = fonts.large = fonts.title = io.Fonts->AddFontDefault(&config);
    return fonts;
}

void styleUi() {
    ImGui::StyleColorsDark();
    ImGuiStyle& s = ImGui::GetStyle();
    s.WindowRounding = 6.0f;
    s.FrameRounding = 4.0f;
    s.WindowPadding = ImVec2(24.0f, 20.0f);
    s.FramePadding = ImVec2(12.0f, 8.0f);
    s.ItemSpacing = ImVec2(10.0f, 12.0f);
    // Circles and rounded corners within 0.6 px of true instead of 0.3: no eye tells them
    // apart, and they take about a fifth fewer triangles, each of which a software
    // renderer sets up on the game's own thread.
    s.CircleTessellationMaxError = 0.6f;
    s.Colors[ImGuiCol_WindowBg] = ImVec4(0.06f, 0.07f, 0.09f, 0.86f);
    s.Colors[ImGuiCol_Button] = ImVec4(0.20f, 0.24f, 0.30f, 1.0f);
    s.Colors[ImGuiCol_ButtonHovered] = ImVec4(0.85f, 0.62f, 0.20f, 1.0f);
    s.Colors[ImGuiCol_ButtonActive] = ImVec4(0.95f, 0.72f, 0.25f, 1.0f);
}

}  // namespace

struct Renderer::Impl {
    SDL_Window* window = nullptr;
    UiFonts fonts;
    SceneDraw scene;
    // Images that cameras render into, made on first use.
    struct Target {
        GLuint fbo = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
    };
    std::map<const engine::RenderTexture*, Target> targets;
    // The render textures drawn into, kept alive while their GPU images are.
    std::map<const engine::RenderTexture*, std::shared_ptr<engine::RenderTexture>> keepTargets;
    // Each target camera's render requests as last seen.
    std::vector<std::pair<engine::Handle<const engine::Camera>, std::uint64_t>> requestsSeen;
    GLuint sceneFbo = 0;
    GLuint sceneColor = 0;
    GLuint sceneDepth = 0;
    int sceneWidth = 0;
    int sceneHeight = 0;

    ~Impl() {
        for (auto& [texture, t] : targets) {
            glDeleteFramebuffers(1, &t.fbo);
            glDeleteTextures(1, &t.color);
            glDeleteRenderbuffers(1, &t.depth);
        }
        if (sceneFbo != 0) {
            glDeleteFramebuffers(1, &sceneFbo);
            glDeleteRenderbuffers(1, &sceneColor);
            glDeleteRenderbuffers(1, &sceneDepth);
        }
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }

    // The world is drawn at the application's resolution, which may be lower than the
    // window's: on a software renderer that is most of the frame's cost.
    void resizeScene(int width, int height) {
        if (width == sceneWidth && height == sceneHeight && sceneFbo != 0) {
            return;
        }
        if (sceneFbo == 0) {
            glGenFramebuffers(1, &sceneFbo);
            glGenRenderbuffers(1, &sceneColor);
            glGenRenderbuffers(1, &sceneDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  sceneColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        sceneWidth = width;
        sceneHeight = height;
    }

    Target& target(const std::shared_ptr<engine::RenderTexture>& texture) {
        Target& t = targets[texture.get()];
        keepTargets[texture.get()] = texture;
        const int w = std::max(1, texture->width);
        const int h = std::max(1, texture->height);
        if (t.fbo != 0 && t.width == w && t.height == h) {
            return t;
        }
        if (t.fbo == 0) {
            glGenFramebuffers(1, &t.fbo);
            glGenTextures(1, &t.color);
            glGenRenderbuffers(1, &t.depth);
        }
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        t.width = w;
        t.height = h;
        return t;
    }

    // Whether a camera asked for a drawing since the last one this renderer made for it.
    bool renderRequested(const engine::Camera& camera) {
        std::erase_if(requestsSeen, [](const auto& seen) { return !seen.first; });
        for (auto& [seen, count] : requestsSeen) {
            if (seen == &camera) {
                const bool asked = camera.renderRequests() != count;
                count = camera.renderRequests();
                return asked;
            }
        }
        requestsSeen.emplace_back(&camera, camera.renderRequests());
        return camera.renderRequests() != 0;
    }

    // Cameras with a target image draw first, so this frame's UI and materials can show
    // what they see (the mini-map, the overlay). A disabled one draws when it asked to.
    void drawTargets(const engine::World& world) {
        for (const engine::Drawable* d : world.drawables(engine::Drawable::Kind::Camera)) {
            const auto* camera = static_cast<const engine::Camera*>(d);
            if (!camera->targetTexture) {
                continue;
            }
            const bool asked = renderRequested(*camera);
            if (!d->isActiveAndEnabled() && !asked) {
                continue;
            }
            Target& t = target(camera->targetTexture);
            glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
            scene.draw(world, *camera, t.width, t.height);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void drawScene(const engine::World& world, const engine::Camera* camera, int windowWidth,
                   int windowHeight) {
        drawTargets(world);
        const engine::Application& app = world.application();
        // Drawn at the application's resolution, but never stretched out of the window's
        // shape: the height follows the window's aspect.
        const int h = std::max(1, app.screenHeight);
        const int w = std::max(1, h * windowWidth / std::max(1, windowHeight));
        resizeScene(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        if (camera != nullptr) {
            scene.draw(world, *camera, sceneWidth, sceneHeight);
        } else {
            glViewport(0, 0, sceneWidth, sceneHeight);
            glClearColor(0.10f, 0.11f, 0.14f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    }

    void present(int windowWidth, int windowHeight) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, windowWidth, windowHeight,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth, windowHeight);
    }
};

std::unique_ptr<Renderer> Renderer::create(SDL_Window* window, void* glContext,
                                           std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->impl_ = std::make_unique<Impl>();
    r->impl_->window = window;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini written next to the game
    styleUi();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) ||
        !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "cannot set up the UI on this OpenGL context";
        return nullptr;
    }
    r->impl_->fonts = loadFonts();
    if (!r->impl_->scene.init(error)) {
        return nullptr;
    }
    return r;
}

Renderer::~Renderer() = default;

std::uintptr_t Renderer::textureFor(const engine::RenderTexture& texture) const {
    auto it = impl_->targets.find(&texture);
    return it == impl_->targets.end() ? 0 : static_cast<std::uintptr_t>(it->second.color);
}

void Renderer::processEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void Renderer::draw(const engine::World& world) {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    // The view the frame is drawn through, found once for the world and its labels.
    const engine::Camera* camera = engine::Camera::main(world);
    impl_->scene.beginFrame(world);
    impl_->drawScene(world, camera, w, h);
    impl_->present(w, h);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (camera != nullptr) {
        drawWorldText(world, *camera, impl_->fonts.body, static_cast<float>(w),
                      static_cast<float>(h));
    }
    drawUi(
        world, impl_->fonts, static_cast<float>(w), static_cast<float>(h),
        [this](const engine::RenderTexture& t) { return textureFor(t); },
        [this, &world](const std::string& path) {
            return impl_->scene.imageTexture(world.files().dataFolder(), path);
        });
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool Renderer::saveScreenshot(const std::filesystem::path& path, std::string& error) const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom up, PNG rows top down.
    stbi_flip_vertically_on_write(1);
    // Encoded in memory and written here, so that a short write (a full disk) is caught:
    // the encoder's own file writing does not check it.
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, w, h, 3, pixels.data(), w * 3) == 0) {
        error = "cannot encode the screenshot";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace render
