#pragma once
// Application settings the game may change while it runs.

namespace engine {

/// The windowed loop reads these every frame; headless runs keep them as plain values.
struct Application {
    /// Frames per second the windowed loop keeps to; -1 is the platform's usual 60 and 0
    /// runs as fast as it can (benchmarks).
    int targetFrameRate = -1;
    /// The resolution the world is drawn at, in pixels. The window keeps its own size and
    /// shows the drawing scaled to fit, so a lower resolution trades sharpness for speed.
    int screenWidth = 1280;
    int screenHeight = 720;
    bool fullScreen = false;
    /// The window's size in pixels, which the UI canvas is laid out on; a headless run
    /// keeps 1280 x 720.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool quitRequested = false;

    void setResolution(int width, int height, bool full) {
        screenWidth = width > 0 ? width : 1;
        screenHeight = height > 0 ? height : 1;
        fullScreen = full;
    }
    void quit() { quitRequested = true; }
};

}  // namespace engine
