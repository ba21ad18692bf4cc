// A whole frame of a level's scene, headless: the squad's controls (ground tests, gunpoint
// checks, movement), the guards, the cameras, the panel's GUI pass and the physics steps.
// The shipped levels, a crowd of guards spread out or all started on one spot, and a floor
// full of machinery.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchLevels.h"
#include "engine/World.h"
#include "game/GameControler.h"
#include "game/InGameManager.h"
#include "templates/GameScenes.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// Level `n` loaded from the menu's way in and run for `frames` frames (four seconds settle
// it); null when it did not start.
std::unique_ptr<engine::World> startedLevel(
    int n, const std::filesystem::path& dataFolder = bench_levels::dataFolder(), int frames = 240) {
    auto world = std::make_unique<engine::World>();
    templates::registerGameScenes(world->scenes());
    world->files().setDataFolder(dataFolder);
    game::InGameManager::GetInstance(*world)->loadTrainingLevel(n);
    for (int i = 0; i < frames; ++i) {
        world->runFrame(kDt);
    }
    if (!game::InGameManager::GetInstance(*world)->gameStarted()) {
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
        game::InGameManager::GetInstance(*world)->gameControler->canRun = false;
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

// Arguments: the number of guards, and 1 to start them all in one cell.
void BM_GuardCrowdFrame(benchmark::State& state) {
    const bench_levels::TempLevelFolder folder(
        bench_levels::guardCrowd(static_cast<int>(state.range(0)), state.range(1) != 0));
    std::unique_ptr<engine::World> world = startedLevel(0, folder.path());
    if (!world) {
        state.SkipWithError("the crowd level did not start");
        return;
    }
    for (auto _ : state) {
        world->runFrame(kDt);
    }
    state.SetItemsProcessed(state.iterations());
    world.reset();
}
BENCHMARK(BM_GuardCrowdFrame)
    ->ArgNames({"guards", "stacked"})
    ->Args({20, 0})
    ->Args({100, 0})
    ->Args({20, 1})
    ->Args({100, 1})
    ->Unit(benchmark::kMicrosecond);

// The first second after the crowd appears, where a stacked start costs the most: the
// guards stand where the level put them until they have parted.
void BM_GuardCrowdFirstSecond(benchmark::State& state) {
    const bench_levels::TempLevelFolder folder(
        bench_levels::guardCrowd(static_cast<int>(state.range(0)), state.range(1) != 0));
    for (auto _ : state) {
        state.PauseTiming();
        // A few frames load the level; the guards appear with it.
        std::unique_ptr<engine::World> world = startedLevel(0, folder.path(), 5);
        if (!world) {
            state.SkipWithError("the crowd level did not start in 5 frames");
            break;
        }
        state.ResumeTiming();
        for (int i = 0; i < 60; ++i) {
            world->runFrame(kDt);
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GuardCrowdFirstSecond)
    ->ArgNames({"guards", "stacked"})
    ->Args({20, 0})
    ->Args({100, 0})
    ->Args({20, 1})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Every kind of machinery working at once: platforms moving their riders' volumes, gates
// casting their beams and fitting their boxes, cameras sweeping and casting their cones.
void BM_MachineryFrame(benchmark::State& state) {
    const bench_levels::TempLevelFolder folder(
        bench_levels::machinery(static_cast<int>(state.range(0))));
    std::unique_ptr<engine::World> world = startedLevel(0, folder.path());
    if (!world) {
        state.SkipWithError("the machinery level did not start");
        return;
    }
    for (auto _ : state) {
        world->runFrame(kDt);
    }
    state.SetItemsProcessed(state.iterations());
    world.reset();
}
BENCHMARK(BM_MachineryFrame)->ArgName("each")->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);
