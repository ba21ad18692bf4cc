#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/Loops.h"
#include "app/PrintError.h"
#include "app/SdlAudioDevice.h"
#include "app/SdlInput.h"
#include "app/Session.h"
#include "render/Renderer.h"

namespace app {
namespace {

// A stalled frame (window dragged, machine busy) counts as at most this long, so the
// game does not leap ahead.
constexpr double kMaxDelta = 1.0 / 3.0;

// Frames left out of the steady frame rate: the level's building and the first drawings.
constexpr std::int64_t kWarmUpFrames = 60;

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Window() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }
};

// `size` is the window's; `largest` the largest it will be asked to take. The offscreen
// driver draws into a surface of the size its window was made with, which a later resize
// does not change (the picture would be cut off): there the window is made large enough
// for every size, then set to its own.
bool openWindow(Window& w, engine::Vec2 size, engine::Vec2 largest) {
    // SIGTERM and SIGINT are the program's own (app/StopSignals.h): SDL would turn them
    // into a window close, which ends the run as a success.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        printError(std::string("cannot start the video system: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver != nullptr && std::string_view(driver) == "offscreen";
    const engine::Vec2 made = offscreen ? glm::max(size, largest) : size;
    w.window =
        SDL_CreateWindow("Lowlight", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(made.x), static_cast<int>(made.y),
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (w.window == nullptr) {
        printError(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    if (made != size) {
        SDL_SetWindowSize(w.window, static_cast<int>(size.x), static_cast<int>(size.y));
    }
    w.context = SDL_GL_CreateContext(w.window);
    if (w.context == nullptr) {
        printError(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(w.window, w.context);
    SDL_GL_SetSwapInterval(0);  // the loop paces itself to the target frame rate
    return true;
}

void applyFullScreen(SDL_Window* window, bool full, bool& current) {
    if (full != current) {
        // Asked once: a window that cannot change stays as it is, and the game plays on.
        if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            engine::debugLog(std::string("cannot change full screen: ") + SDL_GetError());
        }
        current = full;
    }
}

// The window a script sizes follows it: SDL_SetWindowSize when the script's size for this
// frame differs from the one last asked for. The UI is laid out on the script's size even
// where the window manager gives the window another (Session::sampleInput).
void followScriptWindow(Session& session, SDL_Window* window, engine::Vec2& asked) {
    const std::optional<engine::Vec2> size = session.scriptWindow(session.world().time().frame());
    if (size && *size != asked) {
        SDL_SetWindowSize(window, static_cast<int>(size->x), static_cast<int>(size->y));
        asked = *size;
    }
}

// The run's clock: each frame's measured delta, the pacing to the target frame rate and the
// rates the run's summary reports.
class FrameClock {
public:
    // Starts a frame and answers the seconds since the last one started: a stalled frame
    // counts as at most kMaxDelta, and the frame before the first takes a 60th.
    double beginFrame(bool beforeFirstFrame) {
        if (frames_ == kWarmUpFrames) {
            steadyFrom_ = SDL_GetPerformanceCounter();
        }
        ++frames_;
        const Uint64 now = SDL_GetPerformanceCounter();
        const double measured =
            beforeFirstFrame ? 1.0 / 60.0 : std::clamp(seconds(last_, now), 1e-4, kMaxDelta);
        last_ = now;
        return measured;
    }

    // Waits out the rest of a frame at `fps` frames a second (0: no cap): sleeps while more
    // than two milliseconds remain, then spins to the frame's end.
    void pace(int fps) const {
        if (fps <= 0) {
            return;
        }
        const double frameSeconds = 1.0 / fps;
        const double spent = seconds(last_, SDL_GetPerformanceCounter());
        if (spent + 0.002 < frameSeconds) {
            SDL_Delay(static_cast<Uint32>((frameSeconds - spent - 0.001) * 1000.0));
        }
        while (seconds(last_, SDL_GetPerformanceCounter()) < frameSeconds) {
        }
    }

    // The whole run's rate, and the steady one after the warm-up when the run outlasted it.
    void logRate() const {
        const Uint64 end = SDL_GetPerformanceCounter();
        const double whole = seconds(started_, end);
        const double steadySeconds = seconds(steadyFrom_, end);
        char summary[96];
        // A figure too long for its part only cuts the summary short.
        (void)std::snprintf(summary, sizeof summary,
                            "windowed run: %lld frames in %.2f s (%.1f frames/s",
                            static_cast<long long>(frames_), whole,
                            whole > 0.0 ? static_cast<double>(frames_) / whole : 0.0);
        std::string line = summary;
        if (frames_ > kWarmUpFrames && steadySeconds > 0.0) {
            char steady[64];
            (void)std::snprintf(steady, sizeof steady, "; %.1f steady after frame %lld",
                                static_cast<double>(frames_ - kWarmUpFrames) / steadySeconds,
                                static_cast<long long>(kWarmUpFrames));
            line += steady;
        }
        engine::debugLog(line + ")");
    }

private:
    double seconds(Uint64 from, Uint64 to) const {
        return static_cast<double>(to - from) * tickSeconds_;
    }

    const double tickSeconds_ = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last_ = SDL_GetPerformanceCounter();
    const Uint64 started_ = SDL_GetPerformanceCounter();
    // The first frames build the level and compile the drawing programs: the steady rate
    // is counted from after them.
    Uint64 steadyFrom_ = started_;
    std::int64_t frames_ = 0;
};

// The window's events: each goes to the renderer and, without a script (`input` null when
// a script is the only input), to the game's input. True when the window was closed.
bool pumpEvents(render::Renderer& renderer, SdlInput* input, engine::World& world,
                SDL_Window* window) {
    bool closed = false;
    if (input != nullptr) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        input->setWindowSize(engine::Vec2(static_cast<float>(width), static_cast<float>(height)));
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            closed = true;
        }
        renderer.processEvent(event);
        if (input != nullptr) {
            input->handle(event, world.input());
        }
    }
    if (input != nullptr) {
        input->writeAxes(world.input());
    }
    return closed;
}

// The size the window has now, for the game's layout.
void publishWindowSize(SDL_Window* window, engine::Application& application) {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    application.windowWidth = windowWidth;
    application.windowHeight = windowHeight;
}

// The --screenshot of the last frame, when one is asked for; false when it cannot be
// written (the reason printed).
bool saveAskedScreenshot(const Session& session, const render::Renderer& renderer) {
    if (!session.options().screenshot) {
        return true;
    }
    std::string error;
    if (!renderer.saveScreenshot(*session.options().screenshot, error)) {
        printError(error);
        return false;
    }
    return true;
}

// The frame rate the loop keeps to: the game's target (60 when it sets none), or no cap at
// all with --uncapped.
int pacedFrameRate(Session& session) {
    const int target = session.world().application().targetFrameRate;
    return session.options().uncapped ? 0 : (target < 0 ? 60 : target);
}

}  // namespace

int runWindowed(Session& session) {
    Window w;
    // A script that sizes its first frame opens the window at that size from the start.
    const std::optional<engine::Vec2> first = session.scriptWindow(0);
    engine::Vec2 askedSize =
        first.value_or(engine::Vec2(static_cast<float>(session.options().windowWidth),
                                    static_cast<float>(session.options().windowHeight)));
    if (!openWindow(w, askedSize, session.largestScriptWindow())) {
        return 1;
    }
    std::string error;
    std::unique_ptr<render::Renderer> renderer =
        render::Renderer::create(w.window, w.context, error);
    if (!renderer) {
        printError(error);
        return 1;
    }
    // Music and voices need a sound device; without a sound card SDL's dummy one keeps
    // the same timing.
    session.world().setAudioDevice(openSdlAudio());
    SdlInput sdlInput;
    // With a script the script is the only input; the window still closes.
    SdlInput* liveInput = session.options().input.has_value() ? nullptr : &sdlInput;
    engine::World& world = session.world();
    bool fullScreen = false;
    bool closed = false;
    int exitCode = 0;
    FrameClock clock;
    while (!session.finished() && !closed) {
        session.beginFrame(session.nextDelta(clock.beginFrame(world.time().frame() < 0)));
        closed = pumpEvents(*renderer, liveInput, world, w.window);
        followScriptWindow(session, w.window, askedSize);
        publishWindowSize(w.window, world.application());
        session.sampleInput();
        session.simulate();
        renderer->draw(world);
        if ((session.finished() || closed) && !saveAskedScreenshot(session, *renderer)) {
            exitCode = 1;
        }
        SDL_GL_SwapWindow(w.window);
        session.endFrame();
        applyFullScreen(w.window, world.application().fullScreen, fullScreen);
        clock.pace(pacedFrameRate(session));
    }
    clock.logRate();
    return exitCode;
}

}  // namespace app
