// A whole frame of a shipped level's scene, headless: the squad's controls (ground tests,
// gunpoint checks, movement), the cameras, the panel's GUI pass and the physics steps.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchLevels.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "templates/GameScenes.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// Level `n` loaded from the menu's way in and settled; null when it did not start.
std::unique_ptr<engine::World> startedLevel(int n) {
    auto world = std::make_unique<engine::World>();
    templates::registerGameScenes(world->scenes());
    world->files().setDataFolder(bench_levels::dataFolder());
    game::InGameManager::GetInstance()->loadTrainingLevel(n);
    for (int i = 0; i < 240; ++i) {
        world->runFrame(kDt);
    }
    if (!game::InGameManager::GetInstance()->gameStarted()) {
        return nullptr;
    }
    return world;
}

void runFrames(benchmark::State& state, bool running) {
    std::unique_ptr<engine::World> world = startedLevel(static_cast<int>(state.range(0)));
    if (!world) {
        state.SkipWithError("the level did not start (is the data folder found?)");
        return;
    }
    if (running) {
        // Running in circles: movement, the running noise and turning every frame.
        game::InGameManager::GetInstance()->gameControler->canRun = false;
        world->input().setAxis("Vertical", 1.0f);
    }
    int frame = 0;
    for (auto _ : state) {
        if (running) {
            world->input().setAxis("Horizontal", (frame++ / 30) % 2 == 0 ? 1.0f : -1.0f);
        }
        world->runFrame(kDt);
    }
    state.SetItemsProcessed(state.iterations());
    world.reset();
}

void BM_LevelFrameStill(benchmark::State& state) {
    runFrames(state, false);
}
BENCHMARK(BM_LevelFrameStill)->Arg(0)->Arg(6)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameRunning(benchmark::State& state) {
    runFrames(state, true);
}
BENCHMARK(BM_LevelFrameRunning)->Arg(0)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace
